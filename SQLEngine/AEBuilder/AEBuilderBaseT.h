#pragma once

#include "SQLEngine/AEBuilder/AEParseTreeVisitor.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// A builder with one result slot: a visit stores the node it built there and Build hands it
// over. A sole owner (AutoPtr) leaves the builder empty; a shared value expression (SharedPtr)
// stays referenced by the builder until its next Build or its destruction.
template <typename T, typename Ptr>
class AEBuilderBaseT : public AEParseTreeVisitor
{
public:
    ~AEBuilderBaseT() override = default;

    // A visit that stores nothing returns null: the consumer of the pointer decides.
    Ptr Build(PSParseNode* node)
    {
        if (nullptr == node)
        {
            SE_THROW_INVALID_ARG("../../../Include/SQLEngine/AEBuilder/AEBuilderBaseT");
        }
        m_result = Ptr();
        node->AcceptVisitor(*this);
        return HandOver(m_result);
    }

protected:
    AEBuilderBaseT() = default;

    Ptr m_result;

private:
    AEBuilderBaseT(const AEBuilderBaseT&) = delete;
    AEBuilderBaseT& operator=(const AEBuilderBaseT&) = delete;

    template <typename U>
    static Support::AutoPtr<U> HandOver(Support::AutoPtr<U>& result)
    {
        return std::move(result);
    }

    template <typename U>
    static Support::SharedPtr<U> HandOver(const Support::SharedPtr<U>& result)
    {
        return result;
    }
};

} // namespace SQLEngine
} // namespace Orvex
