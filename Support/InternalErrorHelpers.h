#pragma once

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"

namespace Orvex {
namespace Support {

// Message keys for code that builds the internal logic errors directly.
constexpr const char* SI_EK_INVALID_ARG = "InvalidArgument";
constexpr const char* SI_EK_INVALID_OPR = "InvalidOperation";

// The fixed parameter lists the message files expect: "InvalidArgument"
// [source path, line], "InvalidArgumentParam" [argument, source path, line],
// "InvalidOperation" [function, source path, line]. The source path is the
// file's path within the source tree, without extension.
[[noreturn]] void ThrowInvalidArgument(const char* sourcePath, int line);
[[noreturn]] void ThrowInvalidArgumentParam(const char* argumentName, const char* sourcePath, int line);
[[noreturn]] void ThrowInvalidOperation(const char* functionName, const char* sourcePath, int line);

} // namespace Support
} // namespace Orvex

#define ORVEX_THROW_INVALID_ARG(sourcePath) ::Orvex::Support::ThrowInvalidArgument((sourcePath), __LINE__)
#define ORVEX_THROW_INVALID_ARG_PARAM(argumentName, sourcePath) \
    ::Orvex::Support::ThrowInvalidArgumentParam((argumentName), (sourcePath), __LINE__)
#define ORVEX_THROW_INVALID_OPR(functionName, sourcePath) \
    ::Orvex::Support::ThrowInvalidOperation((functionName), (sourcePath), __LINE__)
