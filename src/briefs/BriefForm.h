#pragma once

#include <string_view>

#include "briefs/BriefFields.h"

namespace tessaril {

// What the Add command needs of the form that a brief is typed into: the main
// window, or the command line's stand-in for it.
class BriefForm {
public:
    virtual ~BriefForm() = default;

    [[nodiscard]] virtual BriefFields& fields() = 0;

    // true copies the controls' texts into fields(), false the other way.
    virtual void updateData(bool fromControls) = 0;

    // `detail` names the file and the system's reason, where there is one.
    virtual void showWarning(std::string_view text, std::string_view title,
                             std::string_view detail) = 0;
};

}  // namespace tessaril
