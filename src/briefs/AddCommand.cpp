/*
 * Carries out one Add: reads the form, refuses an empty brief, opens the document, merges the
 * marked-up brief, commits and clears the form. Both refusals return before the fields are
 * changed, so the user's text stays.
 */
#include "briefs/AddCommand.h"

#include "briefs/BriefsDocument.h"
#include "briefs/markUpBrief.h"

namespace tessaril {

AddOutcome runAddCommand(BriefForm& form, const std::string& outputPath, DocumentStore& store) {
    form.updateData(true);
    BriefFields& fields = form.fields();
    if (fields.headline.empty() && fields.byline.empty() && fields.story.empty()) {
        form.showWarning(AddWarnings::kEmptyBriefText, AddWarnings::kEmptyBriefTitle, {});
        return AddOutcome::EmptyBriefRefused;
    }

    std::string reason;
    const auto document = store.openForAdd(outputPath, reason);
    if (!document) {
        form.showWarning(AddWarnings::kOpenFailedText, AddWarnings::kOpenFailedTitle,
                         outputPath + ": " + reason);
        return AddOutcome::OpenFailed;
    }

    // Works on the form's fields in place, and the merge below takes its fragments from them.
    markUpBrief(fields.headline, fields.byline, fields.story);
    BriefsDocument::mergeBrief(*document, *document,
                               BriefFragments{fields.headline, fields.byline, fields.story});
    document->commit();

    // Cleared only after the commit has returned; updateData(false) then passes the empty fields
    // on to the form.
    fields.byline.clear();
    fields.headline.clear();
    fields.story.clear();
    form.updateData(false);
    return AddOutcome::Added;
}

}  // namespace tessaril
