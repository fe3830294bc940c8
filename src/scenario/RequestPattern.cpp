/*
 * Splits a pattern and a request into words at spaces and compares them one by one, so runs of
 * spaces make no difference.
 */
#include "scenario/RequestPattern.h"

namespace {

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

}  // namespace

RequestPattern::RequestPattern(std::string_view pattern) : words_(words_of(pattern)) {}

bool RequestPattern::matches(std::string_view request) const {
    // The counts must agree first, as the loop indexes both lists: "show-native _ 2" matches
    // "show-native PATH 2" but not "show-native PATH".
    const std::vector<std::string> words = words_of(request);
    if (words.size() != words_.size()) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The operation itself is never a wildcard.
        if (words_[i] == "_" && i > 0) continue;
        if (words_[i] != words[i]) return false;
    }
    return true;
}
