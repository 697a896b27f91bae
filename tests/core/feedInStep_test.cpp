// The feed beside a page, through the Add, Undo and Start Feed that keep it in
// step, on documents and a feed in memory.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "core/addBrief.h"
#include "core/feed/FeedXml.h"
#include "core/startFeed.h"
#include "core/undoLastAdd.h"
#include "support/MemoryDocument.h"
#include "support/MemoryFeedFile.h"

namespace tessaril {
namespace {

constexpr const char* kPage = "/docs/Briefs.htm";
constexpr const char* kFeedLinkLine =
    "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"Briefs.atom\">\n";

// One document and its feed; an Undo puts back the document before the last
// Add, as the store on disk does.
class FeedStore : public DocumentStore {
public:
    std::map<std::string, std::string> documents;
    MemoryFeedFile feed;
    struct Kept {
        std::string before;
        Brief brief;
        std::string number;
    };
    std::optional<Kept> kept;
    bool commitsFail = false;

    std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override {
        return std::make_unique<Edit>(*this, path);
    }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        if (!kept) {
            throw NothingToUndo("There is no Add to undo in " + path);
        }
        return std::make_unique<Undo>(*this, path);
    }
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& path) override {
        return std::make_unique<Hold>(*this, path);
    }
    bool hasUndo(const std::string& /*path*/) override { return kept.has_value(); }
    bool hasFeed(const std::string& /*path*/) override { return feed.exists(); }
    void createDocument(const std::string& /*path*/, std::string_view /*page*/) override {
        throw std::logic_error("no New Page here");
    }

private:
    class Hold : public FeedStart {
    public:
        Hold(FeedStore& store, const std::string& path)
            : store_(store), page_(store.documents[path]), source_(page_) {}
        FeedFile& feed() override { return store_.feed; }
        LineSource& page() override { return source_; }

    private:
        FeedStore& store_;
        std::string page_;
        StringLineSource source_;
    };
    class Edit : public DocumentEdit {
    public:
        Edit(FeedStore& store, std::string path)
            : store_(store), path_(std::move(path)), old_(store.documents[path_]), source_(old_) {}
        LineSource& oldDocument() override { return source_; }
        DocumentSink& newDocument() override { return sink_; }
        FeedFile& feed() override { return store_.feed; }
        void prepare(const Brief& added, const std::string& briefNumber) override {
            prepared_ = Kept{old_, added, briefNumber};
        }
        void commit() override {
            if (store_.commitsFail) {
                throw std::system_error(std::make_error_code(std::errc::io_error),
                                        "Cannot replace " + path_);
            }
            store_.kept = prepared_;
            store_.documents[path_] = sink_.text();
        }

    private:
        FeedStore& store_;
        std::string path_;
        std::string old_;
        StringLineSource source_;
        StringSink sink_;
        Kept prepared_;
    };

    class Undo : public DocumentUndo {
    public:
        Undo(FeedStore& store, std::string path) : store_(store), path_(std::move(path)) {}
        BriefView undoneBrief() const override { return store_.kept->brief; }
        const std::string& undoneBriefNumber() const override { return store_.kept->number; }
        FeedFile& feed() override { return store_.feed; }
        void commit() override { store_.documents[path_] = store_.kept->before; }

    private:
        FeedStore& store_;
        std::string path_;
    };
};

Brief numbered(int number) {
    const std::string text = std::to_string(number);
    return {"Headline " + text, "By " + text, "Story " + text};
}

Feed feedOf(const FeedStore& store) {
    return readFeed(store.feed.text.value());
}

void add(FeedStore& store, const Brief& brief) {
    const Outcome outcome = addBrief(brief, kPage, store);
    ASSERT_EQ(outcome.kind, Outcome::Kind::Done) << outcome.reason;
    ASSERT_EQ(outcome.feedProblem, "");
}

TEST(feedInStep, startsAnEmptyFeedNamedAfterThePageAndLeavesThePage) {
    FeedStore store;
    store.documents[kPage] = "<p>the page</p>";
    const Outcome outcome = startFeed(kPage, store);
    ASSERT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_EQ(outcome.feedPath, "/docs/Briefs.atom");

    const Feed feed = feedOf(store);
    EXPECT_EQ(feed.id, "urn:uuid:00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(feed.title, "Briefs");
    EXPECT_EQ(feed.author, "Briefs");
    EXPECT_EQ(feed.selfLink, "Briefs.atom");
    EXPECT_EQ(feed.pageLink, "Briefs.htm");
    EXPECT_EQ(feed.updated, "2026-12-23T11:00:01+01:00");
    EXPECT_TRUE(feed.entries.empty());
    EXPECT_EQ(store.documents[kPage], "<p>the page</p>");
    EXPECT_FALSE(store.kept);
}

constexpr const char* kTitledPage =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>Harbour Town &amp; Bay\n Briefs</title>\n"
    "</head>\n<body>\n<ul>\n<!-- 000 DO NOT EDIT THIS LINE! -->\n</ul>\n"
    "<!-- 000 DO NOT EDIT THIS LINE! -->\n</body>\n</html>\n";

TEST(feedInStep, startsTheFeedNamedAfterThePagesTitleWhereItHasOne) {
    FeedStore store;
    store.documents[kPage] = kTitledPage;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    const Feed feed = feedOf(store);
    EXPECT_EQ(feed.title, "Harbour Town & Bay Briefs");
    EXPECT_EQ(feed.author, "Harbour Town & Bay Briefs");
    EXPECT_EQ(store.documents[kPage], kTitledPage);
}

// The feed follows the page's title from Add to Add; where the page has none,
// the feed keeps the title it has, which may be the user's own.
TEST(feedInStep, eachAddNamesTheFeedAfterThePagesTitleWhereItHasOne) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    add(store, numbered(1));
    EXPECT_EQ(feedOf(store).title, "Briefs");

    store.documents[kPage] = kTitledPage;
    add(store, numbered(2));
    Feed feed = feedOf(store);
    EXPECT_EQ(feed.title, "Harbour Town & Bay Briefs");
    EXPECT_EQ(feed.author, "Harbour Town & Bay Briefs");
    ASSERT_EQ(feed.entries.size(), 2U);

    std::string& page = store.documents[kPage];
    const std::size_t title = page.find("<title>");
    ASSERT_NE(title, std::string::npos);
    page.erase(title, page.find("</title>") + 8 - title);
    add(store, numbered(3));
    feed = feedOf(store);
    EXPECT_EQ(feed.title, "Harbour Town & Bay Briefs");
    EXPECT_EQ(feed.author, "Harbour Town & Bay Briefs");
    EXPECT_EQ(feed.entries.size(), 3U);
}

TEST(feedInStep, startingAFeedWhereOneIsLeavesItAsItIs) {
    FeedStore store;
    store.feed.text = "someone else's";
    const Outcome outcome = startFeed(kPage, store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::AlreadyStarted);
    EXPECT_EQ(outcome.feedPath, "/docs/Briefs.atom");
    EXPECT_EQ(store.feed.text, "someone else's");
}

TEST(feedInStep, eachAddPutsItsBriefFirstAsThePageHasItAndThePageLinksTheFeed) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    add(store, numbered(1));
    const Brief second{"Q &amp; A: <b>Rates</b> & fees", "By Ann", "Up.\r\nDown."};
    add(store, second);

    const Feed feed = feedOf(store);
    ASSERT_EQ(feed.entries.size(), 2u);
    const FeedEntry& newest = feed.entries[0];
    EXPECT_EQ(newest.title, "Q & A: Rates & fees");
    EXPECT_EQ(newest.link, "Briefs.htm#B001");
    EXPECT_EQ(
        newest.content,
        "<h3>By Ann</h3>\n\n<blockquote>Up.</blockquote>\n\n<blockquote>Down.</blockquote>\n\n");
    EXPECT_EQ(newest.id, "urn:uuid:00000000-0000-4000-8000-000000000003");
    EXPECT_EQ(newest.updated, "2026-12-23T11:00:03+01:00");
    EXPECT_EQ(feed.updated, newest.updated);
    EXPECT_EQ(feed.entries[1].link, "Briefs.htm#B000");
    EXPECT_EQ(feed.entries[1].title, "Headline 1");

    const std::string& page = store.documents[kPage];
    EXPECT_EQ(page.find(std::string(kFeedLinkLine) + "<body>\n"), page.find("<link rel=\"alt"));
    EXPECT_NE(page.find(kFeedLinkLine), std::string::npos);
    EXPECT_EQ(page.find(kFeedLinkLine), page.rfind(kFeedLinkLine));
}

TEST(feedInStep, withoutAFeedThePageLinksNoneAndNoFeedIsMade) {
    FeedStore store;
    add(store, numbered(1));
    EXPECT_EQ(store.documents[kPage].find("application/atom+xml"), std::string::npos);
    EXPECT_FALSE(store.feed.text);

    // A removed feed takes its link off the page with the next Add.
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    add(store, numbered(2));
    ASSERT_NE(store.documents[kPage].find(kFeedLinkLine), std::string::npos);
    store.feed.text.reset();
    add(store, numbered(3));
    EXPECT_EQ(store.documents[kPage].find("application/atom+xml"), std::string::npos);
}

TEST(feedInStep, undoTakesOutTheUndoneBriefAndAnAddAgainIsANewEntry) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    add(store, numbered(1));
    add(store, numbered(2));
    const FeedEntry undone = feedOf(store).entries[0];

    const Outcome outcome = undoLastAdd(kPage, store);
    ASSERT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_EQ(outcome.feedProblem, "");
    Feed feed = feedOf(store);
    ASSERT_EQ(feed.entries.size(), 1u);
    EXPECT_EQ(feed.entries[0].link, "Briefs.htm#B000");
    EXPECT_EQ(feed.updated, "2026-12-23T11:00:04+01:00");

    add(store, numbered(2));
    feed = feedOf(store);
    ASSERT_EQ(feed.entries.size(), 2u);
    EXPECT_EQ(feed.entries[0].link, undone.link);
    EXPECT_NE(feed.entries[0].id, undone.id);
    EXPECT_NE(feed.entries[0].updated, undone.updated);
}

TEST(feedInStep, keepsTheNewestFiftyBriefs) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    for (int number = 0; number < 55; ++number) {
        add(store, numbered(number));
    }
    const Feed feed = feedOf(store);
    ASSERT_EQ(feed.entries.size(), 50u);
    EXPECT_EQ(feed.entries.front().link, "Briefs.htm#B054");
    EXPECT_EQ(feed.entries.back().link, "Briefs.htm#B005");
}

struct UntouchedFeedCase {
    const char* name;
    void (*make)(MemoryFeedFile& feed);
    const char* problem;
};

const UntouchedFeedCase kUntouchedFeeds[] = {
    {"someoneElsesFeed",
     [](MemoryFeedFile& feed) {
         feed.text =
             "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
             "<title>Theirs</title></feed>";
     },
     "/docs/Briefs.atom is not a feed that Tessaril keeps: "},
    {"notXml", [](MemoryFeedFile& feed) { feed.text = "<html>"; },
     "/docs/Briefs.atom is not a feed that Tessaril keeps: "},
    {"aFolder", [](MemoryFeedFile& feed) { feed.notARegularFile = true; },
     "/docs/Briefs.atom: Is a directory"},
    {"tooLargeForMemory",
     [](MemoryFeedFile& feed) {
         feed.text = "";
         feed.readsRunOutOfMemory = true;
     },
     "/docs/Briefs.atom: Cannot allocate memory"},
};

void PrintTo(const UntouchedFeedCase& row, std::ostream* out) {
    *out << row.name;
}

class UntouchedFeed : public testing::TestWithParam<UntouchedFeedCase> {};

TEST_P(UntouchedFeed, isLeftAloneUnlinkedAndTheAddSaysSo) {
    FeedStore store;
    GetParam().make(store.feed);
    const std::optional<std::string> before = store.feed.text;

    const Outcome outcome = addBrief(numbered(1), kPage, store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_TRUE(outcome.feedProblem.starts_with(GetParam().problem)) << outcome.feedProblem;
    EXPECT_EQ(store.feed.text, before);
    EXPECT_NE(store.documents[kPage].find("<h1>Headline 1</h1>"), std::string::npos);
    EXPECT_EQ(store.documents[kPage].find("application/atom+xml"), std::string::npos);

    const Outcome undo = undoLastAdd(kPage, store);
    EXPECT_EQ(undo.kind, Outcome::Kind::Done);
    EXPECT_TRUE(undo.feedProblem.starts_with(GetParam().problem)) << undo.feedProblem;
    EXPECT_EQ(store.feed.text, before);
}

INSTANTIATE_TEST_SUITE_P(Feeds, UntouchedFeed, testing::ValuesIn(kUntouchedFeeds),
                         [](const testing::TestParamInfo<UntouchedFeedCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(feedInStep, aFeedThatCannotBeWrittenLeavesThePageAddedAndSaysWhy) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    const std::string before = store.feed.text.value();
    store.feed.writesFail = true;

    const Outcome outcome = addBrief(numbered(1), kPage, store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_EQ(outcome.feedProblem, "Cannot write /docs/Briefs.atom: No space left on device");
    EXPECT_EQ(store.feed.text, before);
    EXPECT_NE(store.documents[kPage].find("<h1>Headline 1</h1>"), std::string::npos);

    // The next Add writes the feed anew, from what it held.
    store.feed.writesFail = false;
    add(store, numbered(2));
    const Feed feed = feedOf(store);
    ASSERT_EQ(feed.entries.size(), 1u);
    EXPECT_EQ(feed.entries[0].link, "Briefs.htm#B001");
}

// The feed is written before the page's change is committed, and takes its
// place only once the page has it.
TEST(feedInStep, aPageChangeThatFailsLeavesTheFeedAsItWas) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    const std::string before = store.feed.text.value();
    store.commitsFail = true;

    const Outcome outcome = addBrief(numbered(1), kPage, store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::WriteFailed);
    EXPECT_EQ(outcome.reason, "Cannot replace /docs/Briefs.htm: Input/output error");
    EXPECT_EQ(outcome.feedProblem, "");
    EXPECT_TRUE(store.feed.prepared);  // written, and left beside it
    EXPECT_EQ(store.feed.text, before);
}

// Memory that runs out over the feed, once the page has changed, is the
// feed's problem: the Add and the Undo stand, and say that the feed did not
// follow.
TEST(feedInStep, memoryThatRunsOutOverTheFeedLeavesThePageChangedAndSaysWhy) {
    FeedStore store;
    ASSERT_EQ(startFeed(kPage, store).kind, Outcome::Kind::Done);
    add(store, numbered(1));
    const std::string before = store.feed.text.value();
    store.feed.stampsRunOutOfMemory = true;

    const Outcome added = addBrief(numbered(2), kPage, store);
    EXPECT_EQ(added.kind, Outcome::Kind::Done);
    EXPECT_EQ(added.feedProblem, "/docs/Briefs.atom: Cannot allocate memory");
    EXPECT_NE(store.documents[kPage].find("<h1>Headline 2</h1>"), std::string::npos);
    EXPECT_EQ(store.feed.text, before);

    const Outcome undone = undoLastAdd(kPage, store);
    EXPECT_EQ(undone.kind, Outcome::Kind::Done);
    EXPECT_EQ(undone.feedProblem, "/docs/Briefs.atom: Cannot allocate memory");
    EXPECT_EQ(store.documents[kPage].find("<h1>Headline 2</h1>"), std::string::npos);
}

}  // namespace
}  // namespace tessaril
