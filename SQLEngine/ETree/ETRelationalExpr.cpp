/*
 * Holds what relational nodes share: refusals for operations a node does not support, flags that
 * spread down the tree, and the move that tells caches their rows are stale. Move wraps the node's
 * own DoMove, so a derived class supplies the movement and never has to notify listeners itself.
 */
#include "SQLEngine/ETree/ETRelationalExpr.h"

#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/ETNodeIterator.h"
#include "SQLEngine/SEErrorPlace.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Relational/ETRelationalExpr";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int AS_TABLE_LINE = 50;
constexpr int REGISTER_LISTENER_LINE = 146;

// Calls `apply` on each relational child, in child order.
template <typename Apply>
void ForEachRelationalChild(ETNode* node, Apply apply)
{
    ETNodeIterator children = node->GetChildren();
    while (children.HasMore())
    {
        ETNode* child = children.GetNext();
        // A missing child is skipped. A child that is not relational ends the descent, so
        // relational nodes beneath it are not reached from here.
        if (child && child->IsRelationalExpr())
        {
            apply(static_cast<ETRelationalExpr*>(child));
        }
    }
}
} // namespace

ETTable* ETRelationalExpr::GetAsTable()
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace("GetAsTable", SOURCE_PATH, AS_TABLE_LINE));
}

ETJoin* ETRelationalExpr::GetAsJoin()
{
    SE_THROW_INVALID_OPR("GetAsJoin", SOURCE_PATH);
}

DSI::IColumn* ETRelationalExpr::GetColumn(std::uint16_t)
{
    SE_THROW_INVALID_OPR("GetColumn", SOURCE_PATH);
}

DSI::IColumns* ETRelationalExpr::GetColumns()
{
    SE_THROW_INVALID_OPR("GetColumns", SOURCE_PATH);
}

bool ETRelationalExpr::GetDataNeeded(std::uint16_t)
{
    // Unless a node overrides this, every column counts as needed, whatever its number.
    return true;
}

void ETRelationalExpr::SetCanReopenAfterClose()
{
    // A flag already set means the children were told then, so the children must be in place
    // before the first call.
    if (m_canReopenAfterClose)
    {
        return;
    }
    m_canReopenAfterClose = true;
    ForEachRelationalChild(this, [](ETRelationalExpr* child) { child->SetCanReopenAfterClose(); });
}

bool ETRelationalExpr::CanReopenAfterClose()
{
    return m_canReopenAfterClose;
}

void ETRelationalExpr::SetCanBeReset(bool canBeReset)
{
    // The flag starts false, so passing false to a new node changes nothing and does not reach its
    // children.
    if (m_canBeReset == canBeReset)
    {
        return;
    }
    m_canBeReset = canBeReset;
    ForEachRelationalChild(this, [canBeReset](ETRelationalExpr* child) { child->SetCanBeReset(canBeReset); });
}

bool ETRelationalExpr::Move(const ETMoveRequest& request)
{
    // A failed move returns before the listeners are touched, so their caches keep the state they
    // had.
    if (!DoMove(request))
    {
        return false;
    }
    for (ETCacheInvalidationListener* listener : m_listeners)
    {
        listener->SetCacheInvalid(true);
    }
    return true;
}

void ETRelationalExpr::RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener)
{
    if (nullptr == listener)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, REGISTER_LISTENER_LINE));
    }
    // Keeps each listener in the list once, so one move marks it once.
    if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), listener))
    {
        m_listeners.push_back(listener);
    }
}

} // namespace SQLEngine
} // namespace Orvex
