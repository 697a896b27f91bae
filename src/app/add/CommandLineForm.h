#pragma once

#include <ostream>

#include "briefs/BriefForm.h"

namespace tessaril {

// The form of the command line: the fields come from the arguments and the
// warnings go to standard error as "TITLE: TEXT".
class CommandLineForm : public BriefForm {
public:
    CommandLineForm(BriefFields fields, std::ostream& errors)
        : fields_(std::move(fields)), errors_(errors) {}

    [[nodiscard]] BriefFields& fields() override { return fields_; }
    void updateData(bool) override {}
    void showWarning(std::string_view text, std::string_view title,
                     std::string_view detail) override;

private:
    BriefFields fields_;
    std::ostream& errors_;
};

}  // namespace tessaril
