#include "Support/CallStack.h"

namespace Orvex {
namespace Support {

void CallStack::Generate(std::vector<std::string>& /* frames */)
{
}

} // namespace Support
} // namespace Orvex
