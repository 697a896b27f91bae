/*
 * Checks the questions asked of single lines of a user's own page: whether one begins with a
 * doctype, opens or ends the head, or links to an Atom feed. Each check is a plain call on a
 * literal, with no state between calls.
 */
#include "core/UsersPage.h"

#include <gtest/gtest.h>

namespace tessaril {
namespace {

TEST(UsersPage, beginsWithTheDoctypeInAnyCase) {
    EXPECT_TRUE(UsersPage::beginsWithDoctype("<!DOCTYPE html>"));
    EXPECT_TRUE(UsersPage::beginsWithDoctype("<!doctype html>"));
    EXPECT_TRUE(UsersPage::beginsWithDoctype("  \t<!DocType html PUBLIC \"x\">"));
    EXPECT_FALSE(UsersPage::beginsWithDoctype("<link rel>"));
    EXPECT_FALSE(UsersPage::beginsWithDoctype("<html><!DOCTYPE html>"));
    EXPECT_FALSE(UsersPage::beginsWithDoctype("<!DOCTYP"));
}

// What counts is that the head tag comes last, give or take white space: a tag before it is
// accepted, a title after it is not.
TEST(UsersPage, opensItsHeadOnALineThatEndsWithTheHeadTag) {
    EXPECT_TRUE(UsersPage::opensTheHead("<head>"));
    EXPECT_TRUE(UsersPage::opensTheHead("  <HEAD> \r"));
    EXPECT_TRUE(UsersPage::opensTheHead("<html lang=\"en\"><head>"));
    EXPECT_TRUE(UsersPage::opensTheHead("<head profile=\"x\">"));
    EXPECT_FALSE(UsersPage::opensTheHead("<head><title>T</title>"));
    EXPECT_FALSE(UsersPage::opensTheHead("<header>"));
    EXPECT_FALSE(UsersPage::opensTheHead("<head"));
    EXPECT_FALSE(UsersPage::opensTheHead("</head>"));
}

TEST(UsersPage, endsItsHeadAtTheHeadEndTag) {
    EXPECT_EQ(UsersPage::headEnd("</head>"), 0u);
    // The result is the offset of the end tag's '<': 7 + 1 + 8 bytes of title come first.
    EXPECT_EQ(UsersPage::headEnd("<title>T</title></HEAD >"), 16u);
    EXPECT_EQ(UsersPage::headEnd("</header></head>"), 9u);
    EXPECT_EQ(UsersPage::headEnd("<head>"), std::string_view::npos);
}

TEST(UsersPage, pointsToAFeedWithAnAtomLink) {
    EXPECT_TRUE(UsersPage::pointsToAFeed(
        "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"Briefs.xml\">"));
    // Neither quotes nor lower case may be required.
    EXPECT_TRUE(UsersPage::pointsToAFeed("<LINK TYPE=APPLICATION/ATOM+XML>"));
    EXPECT_FALSE(UsersPage::pointsToAFeed("<link rel=\"alternate\" type=\"application/rss+xml\">"));
}

}  // namespace
}  // namespace tessaril
