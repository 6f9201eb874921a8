#pragma once

#include <string>

namespace Orvex::DSI {

// The errors of temporary storage: DSI errors of component 2 and the internal
// argument and operation errors, which temporary storage raises as component 2.
class StorageErrors
{
public:
    // DSIException, DiagState 63, no parameters, row and column -1.
    [[noreturn]] static void ThrowStorageError(const char* key);

    // InvalidArgumentException "InvalidArgument" [source path, line].
    [[noreturn]] static void ThrowInvalidArgument(const char* sourcePath, int line);

    // InvalidOperationException "InvalidOperation" [function, source path, line].
    [[noreturn]] static void ThrowInvalidOperation(const char* functionName, const char* sourcePath, int line);
};

} // namespace Orvex::DSI
