#include "SQLEngine/AETree/AENodeVisitor.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

// The node classes are only declared here, so the upcast to AENode goes through the caller: every
// node class derives from AENode first, at offset zero, which reinterpret_cast relies on.
#define AE_DEFINE_VISIT(Name)                                                                          \
    void AENodeVisitor::Visit##Name(AE##Name* node)                                                    \
    {                                                                                                  \
        DefaultVisit(reinterpret_cast<AENode*>(node));                                                 \
    }
AE_VISITED_NODE_CLASSES(AE_DEFINE_VISIT)
#undef AE_DEFINE_VISIT

void AENodeVisitor::DefaultVisit(AENode*)
{
    SE_THROW_INVALID_OPR("DefaultVisit", "AETree/AENodeVisitor");
}

} // namespace SQLEngine
} // namespace Orvex
