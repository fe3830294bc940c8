#pragma once

#include <string>
#include <string_view>
#include <vector>

// An ad-mediation request to look for, as "operation arg arg"; an argument
// written '_' stands for any one argument.
class RequestPattern {
public:
    explicit RequestPattern(std::string_view pattern);
    bool matches(std::string_view request) const;

private:
    std::vector<std::string> words_;
};
