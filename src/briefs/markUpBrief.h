#pragma once

#include <string>

namespace tessaril {

// Replaces each field by its HTML fragment. Text goes in verbatim; only the
// story's carriage returns are touched, each becoming a paragraph break.
void markUpBrief(std::string& headline, std::string& byline, std::string& story);

}  // namespace tessaril
