#pragma once

#include <QString>
#include <string_view>

namespace tessaril {

// What the front ends share to say (app/common: Wording and the outcome
// messages, which know no Qt), as the window shows it: each of their fixed
// texts in the user's language, and anything else, such as a reason that the
// store gave or a path, as it is.
[[nodiscard]] QString shownWording(std::string_view text);

}  // namespace tessaril
