#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The statement of a procedure call; it answers its own cast, not the statement's procedure cast.
class AEProcedureCall : public AEUnaryExprT<AEStatement, AEProcedure, Support::AutoPtr<AEProcedure>>
{
public:
    explicit AEProcedureCall(Support::AutoPtr<AEProcedure> procedure);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy's columns point at the copy's own relations.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    virtual AEProcedureCall* GetAsProcedureCall() { return this; }
    virtual const AEProcedureCall* GetAsProcedureCall() const { return this; }

private:
    // The statement part starts empty; the procedure node is cloned.
    AEProcedureCall(const AEProcedureCall& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
