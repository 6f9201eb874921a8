#pragma once

#include <string>
#include <vector>

namespace Orvex {
namespace Support {

// The call-stack capture hook.
class CallStack
{
public:
    // Appends the frames of the calling thread; the Unix builds capture none.
    static void Generate(std::vector<std::string>& frames);
};

} // namespace Support
} // namespace Orvex
