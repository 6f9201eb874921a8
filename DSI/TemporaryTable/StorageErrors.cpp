/*
 * Builds and throws the exceptions of temporary storage, so that callers pass just a message key
 * or a source position. None of the functions returns, which lets callers go on without handling a
 * failed case further.
 */
#include "DSI/TemporaryTable/StorageErrors.h"

#include "DSI/DSIDiagStates.h"
#include "DSI/DSIException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"

#include <vector>

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {

// Takes a std::string so that C strings and formatted line numbers convert the same way; a null C
// string must not be passed.
orvex_wstring Text(const std::string& text)
{
    return orvex_wstring(text);
}

} // namespace

void StorageErrors::ThrowStorageError(const char* key)
{
    throw DSIException(Text(key));
}

void StorageErrors::ThrowInvalidArgument(const char* sourcePath, int line)
{
    throw Support::InvalidArgumentException(
        Support::DIAG_HY000,
        DSI_COMPONENT_ID,
        Support::SupportError(Support::SI_ERR_INVALID_ARGUMENT),
        std::vector<orvex_wstring>{ Text(sourcePath), Text(std::to_string(line)) });
}

void StorageErrors::ThrowInvalidOperation(const char* functionName, const char* sourcePath, int line)
{
    // The parameters go in by position, with the function name ahead of the path and line that an
    // invalid argument error carries.
    throw Support::InvalidOperationException(
        Support::DIAG_HY000,
        DSI_COMPONENT_ID,
        Support::SupportError(Support::SI_ERR_INVALID_OPERATION),
        std::vector<orvex_wstring>{ Text(functionName), Text(sourcePath), Text(std::to_string(line)) });
}

} // namespace Orvex::DSI
