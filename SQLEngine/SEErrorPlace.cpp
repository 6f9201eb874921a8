/*
 * Builds the message parameters of internal failures as wide strings, with the line number turned
 * into decimal text.
 */
#include "SQLEngine/SEErrorPlace.h"

#include "Support/ErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

std::vector<Support::orvex_wstring> SEErrorPlace(const char* sourcePath, int line)
{
    return {Support::ErrorException::AsciiKey(sourcePath),
        Support::ErrorException::AsciiKey(std::to_string(line).c_str())};
}

// The function name comes first and moves the path to second place: GetNext, PSTreeWalker and 251
// give three strings in that order.
std::vector<Support::orvex_wstring> SEErrorPlace(const char* functionName, const char* sourcePath, int line)
{
    return {Support::ErrorException::AsciiKey(functionName),
        Support::ErrorException::AsciiKey(sourcePath),
        Support::ErrorException::AsciiKey(std::to_string(line).c_str())};
}

} // namespace SQLEngine
} // namespace Orvex
