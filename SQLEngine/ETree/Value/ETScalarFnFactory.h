#pragma once

#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEScalarFn;
class DSIExtDataEngineContext;
class ETScalarFn;
class ETValueList;

// Turns one scalar-function call into the node that evaluates it, deciding once, here, which class
// and which instance of it (character width, numeric value type) serves the call.
class ETScalarFnFactory
{
public:
    // A new, unopened node owned by the caller; a class with arguments takes the list, which is
    // destroyed with everything else when a construction fails. "InvalidArgument" for an id
    // outside the catalogue, "LogicError" for CONVERT and CAST, "InvalidSqlDataType" for a type
    // without an instance.
    static ETScalarFn* MakeNewScalarFn(
        AEScalarFn* scalarFn, DSIExtDataEngineContext* context, Support::AutoPtr<ETValueList> arguments);

    ETScalarFnFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
