#pragma once

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// A one-operand relation with one more owned part as child 1 (a projection list, a filter
// condition) that rewrites take out and put back. Errors are placed at the subclass's source path.
template <typename Part>
class AEUnaryRelationalPartT : public AEUnaryRelationalExpr
{
public:
    unsigned int GetChildCount() const override { return 2; }

    AENode* GetChild(unsigned int index) override
    {
        return const_cast<AENode*>(static_cast<const AEUnaryRelationalPartT*>(this)->GetChild(index));
    }

    // Child 1 is null while the part is taken out.
    const AENode* GetChild(unsigned int index) const override
    {
        switch (index)
        {
        case 0:
            return GetOperand();
        case 1:
            return m_part.Get();
        default:
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(m_sourcePath, __LINE__));
        }
    }

protected:
    AEUnaryRelationalPartT(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<Part> part, const char* sourcePath)
        : AEUnaryRelationalExpr(std::move(operand)), m_part(std::move(part)), m_sourcePath(sourcePath)
    {
        if (!m_part)
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(m_sourcePath, __LINE__));
        }
        m_part->SetParent(this);
    }

    // A copy of a node whose part is taken out would be a tree no builder makes.
    AEUnaryRelationalPartT(const AEUnaryRelationalPartT& other)
        : AEUnaryRelationalExpr(RequirePart(other)), m_part(static_cast<Part*>(other.m_part->Clone())),
          m_sourcePath(other.m_sourcePath)
    {
        m_part->SetParent(this);
    }

    Part* GetPart() const { return m_part.Get(); }

    // A refused part is freed with its holder; the node stays as it was.
    void SetPart(Support::AutoPtr<Part> part, const char* operation)
    {
        if (!part)
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(m_sourcePath, __LINE__));
        }
        if (m_part)
        {
            throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(operation, m_sourcePath, __LINE__));
        }
        m_part = std::move(part);
        m_part->SetParent(this);
    }

    // The part's parent link stays; its next holder resets it.
    Support::AutoPtr<Part> TakePart(const char* operation)
    {
        if (!m_part)
        {
            throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(operation, m_sourcePath, __LINE__));
        }
        return Support::AutoPtr<Part>(std::move(m_part));
    }

    // Raises "InvalidAET" while the operand is taken out.
    AERelationalExpr* RequireOperand() const { return AEUnaryRelationalExpr::RequireOperand(m_sourcePath, __LINE__); }

private:
    static const AEUnaryRelationalPartT& RequirePart(const AEUnaryRelationalPartT& other)
    {
        if (!other.m_part)
        {
            static constexpr const char* CLONE_FUNCTION = "Clone";
            throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(CLONE_FUNCTION, other.m_sourcePath, __LINE__));
        }
        return other;
    }

    Support::AutoPtr<Part> m_part;
    const char* m_sourcePath;
};

} // namespace SQLEngine
} // namespace Orvex
