#pragma once

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// What the name and argument steps of a procedure call hand to its node.
struct AEProcCallInfo
{
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    Support::AutoPtr<AEValueList> m_arguments;
    // The call begins with "? =".
    bool m_hasReturnValue = false;
};

} // namespace SQLEngine
} // namespace Orvex
