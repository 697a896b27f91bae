/*
 * Lets form logic run without a window: updateData() copies all the fields one way or the other
 * between `controls`, which a test fills and inspects, and the set handed out by fields(), and
 * warnings are recorded instead of shown.
 */
#pragma once

#include <string>
#include <vector>

#include "briefs/BriefForm.h"

namespace tessaril::test {

struct Warning {
    std::string text;
    std::string title;
    std::string detail;
};

// A form whose "controls" are plain strings, as a window's would be.
class FakeForm : public BriefForm {
public:
    BriefFields controls;
    std::vector<Warning> warnings;
    int pulls = 0;   // updateData(true)
    int pushes = 0;  // updateData(false)

    BriefFields& fields() override { return fields_; }
    void updateData(bool fromControls) override {
        if (fromControls) {
            // The whole set is replaced, so a change made through fields() but not yet pushed is
            // lost.
            fields_ = controls;
            ++pulls;
        } else {
            controls = fields_;
            ++pushes;
        }
    }
    void showWarning(std::string_view text, std::string_view title,
                     std::string_view detail) override {
        warnings.push_back({std::string(text), std::string(title), std::string(detail)});
    }

private:
    BriefFields fields_;
};

}  // namespace tessaril::test
