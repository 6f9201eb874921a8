/*
 * Gives the engine one way to raise internal failures: a macro picks the exception type and its
 * message key, and SEErrorPlace packs the place of the throw as parameters.
 */
#pragma once

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// Message keys of the engine's internal failures.
constexpr const char* SE_EK_INVALID_ARG = "InvalidArgument";
// Goes with the three-part parameter list; the other keys here are thrown with two parts.
constexpr const char* SE_EK_INVALID_OPR = "InvalidOperation";
constexpr const char* SE_EK_INVALID_PT = "InvalidParseTree";
constexpr const char* SE_EK_LOGIC_ERROR = "LogicError";

// The parameters of an internal failure: [source path, line], preceded by the
// function name for "InvalidOperation".
std::vector<Support::orvex_wstring> SEErrorPlace(const char* sourcePath, int line);
std::vector<Support::orvex_wstring> SEErrorPlace(const char* functionName, const char* sourcePath, int line);

} // namespace SQLEngine
} // namespace Orvex

// This has to be a macro, since __LINE__ must expand where the failure is raised; in a function it
// would give that function's own line. The names start at the global namespace so that it works
// from any scope, and the caller supplies the closing semicolon.
#define SE_THROW_INVALID_ARG(sourcePath)                                      \
    throw ::Orvex::SQLEngine::SEInvalidArgumentException(                     \
        ::Orvex::SQLEngine::SE_EK_INVALID_ARG, ::Orvex::SQLEngine::SEErrorPlace((sourcePath), __LINE__))
// Takes the function name as well, which selects the three-argument overload of SEErrorPlace.
#define SE_THROW_INVALID_OPR(functionName, sourcePath)                        \
    throw ::Orvex::SQLEngine::SEInvalidOperationException(                    \
        ::Orvex::SQLEngine::SE_EK_INVALID_OPR,                                \
        ::Orvex::SQLEngine::SEErrorPlace((functionName), (sourcePath), __LINE__))
#define SE_THROW_INVALID_PT(sourcePath)                                       \
    throw ::Orvex::SQLEngine::SEInvalidParseTreeException(                    \
        ::Orvex::SQLEngine::SE_EK_INVALID_PT, ::Orvex::SQLEngine::SEErrorPlace((sourcePath), __LINE__))
#define SE_THROW_LOGIC_ERROR(sourcePath)                                      \
    throw ::Orvex::SQLEngine::SELogicErrorException(                          \
        ::Orvex::SQLEngine::SE_EK_LOGIC_ERROR, ::Orvex::SQLEngine::SEErrorPlace((sourcePath), __LINE__))
