#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// A file beside the page or the feed as a relative URL reference that both an
// HTML attribute and an XML one can hold: every byte but letters, digits and
// "-._~" percent-encoded, so that no name can read as a scheme, a query, a
// fragment or markup.
[[nodiscard]] std::string relativeLink(std::string_view fileName);

}  // namespace tessaril
