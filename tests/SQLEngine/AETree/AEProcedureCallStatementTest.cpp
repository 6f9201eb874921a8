/*
 * Checks the statement node that holds a procedure node as its single child: the kind and cast it
 * reports, the arguments it refuses and what a clone shares with its source. Both tests build
 * their call through MakeCall. The clone test passes a flag down to the fake procedure and reads
 * it to learn when the procedure is destroyed.
 */
#include "AEStatementTestSupport.h"
#include "AEValueTestNodes.h"

#include "../DSIExt/FakeProcedure.h"

#include "SQLEngine/AETree/Statement/AEProcedureCall.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using DSIExtTest::FakeProcedure;

namespace {

// The flag is written when the fake procedure dies, so it has to outlive the call and its clones.
AutoPtr<AEProcedureCall> MakeCall(bool* deleted = nullptr)
{
    SharedPtr<DSIExtProcedure> procedure(new FakeProcedure({}, nullptr, true, deleted));
    return AutoPtr<AEProcedureCall>(
        new AEProcedureCall(AutoPtr<AEProcedure>(new AEProcedure(procedure, AutoPtr<AEValueList>(), false))));
}

TEST(AEProcedureCallStatementTest, HoldsTheProcedureAndAnswersOnlyItsOwnCast)
{
    AutoPtr<AEProcedureCall> call = MakeCall();
    EXPECT_EQ(AE_NT_PROCEDURE_CALL, call->GetNodeType());
    EXPECT_EQ("AEProcedureCall", call->GetLogString().GetAsUTF8());
    EXPECT_EQ("ProcedureCall", VisitedAs(*call));
    // Not even the procedure cast: the call is not a procedure.
    EXPECT_EQ("", AnsweringCasts(*call));
    // AnsweringCasts does not report this cast, so it is asked for directly.
    EXPECT_EQ(call.Get(), call->GetAsProcedureCall());
    EXPECT_EQ(1u, call->GetChildCount());
    EXPECT_EQ(AE_NT_PROCEDURE, call->GetChild(0)->GetNodeType());
    EXPECT_EQ(call.Get(), call->GetChild(0)->GetParent());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT", Thrown([&] { call->GetChild(1); }));
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([] { AEProcedureCall missing(AutoPtr<AEProcedure>{}); }));
}

TEST(AEProcedureCallStatementTest, ACloneHasItsOwnProcedureNodeAndNoBookkeeping)
{
    bool deleted = false;
    AutoPtr<AEProcedureCall> call = MakeCall(&deleted);
    call->SetMaterializedParameter(1, nullptr);
    AutoPtr<AEProcedureCall> copy(static_cast<AEProcedureCall*>(call->Clone()));
    EXPECT_TRUE(copy->GetMaterializedParameters().empty());
    EXPECT_NE(call->GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_EQ(call->GetOperand()->GetProcedure(), copy->GetOperand()->GetProcedure());
    // Two nodes share the procedure, so it must survive the first reset and go with the second.
    call.Reset();
    EXPECT_FALSE(deleted);
    copy.Reset();
    EXPECT_TRUE(deleted);
}

} // namespace
