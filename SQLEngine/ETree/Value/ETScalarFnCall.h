#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace SQLEngine {

class AEScalarFn;
class DSIExtDataEngineContext;
class ETValueList;

// What the scalar-function factory hands to the maker of a node: the call, the context, the
// argument list (taken over only by a class with arguments) and the type choice made for it.
struct ETScalarFnCall
{
    AEScalarFn* m_scalarFn;
    DSIExtDataEngineContext* m_context;
    Support::AutoPtr<ETValueList>& m_arguments;
    // The width choice: the wide instance rather than the byte-string one.
    bool m_isWide;
    // The numeric choice: the type whose value type the instance is built on.
    Support::TDWType m_valueType;
};

} // namespace SQLEngine
} // namespace Orvex
