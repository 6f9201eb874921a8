/*
 * Checks the state shared during one execution: a reference-counted data engine context, the
 * statement being materialized, and a cancel flag that another thread may set. The last test turns
 * to the data engine context itself and shows that a statement property keeps the value it had
 * when first read.
 */
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"

#include "DSI/Metadata/MetadataTestSupport.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <thread>

using Orvex::DSI::DSIStmtPropertyKey;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::SQLEngine::AEStatement;
using Orvex::SQLEngine::DSIExtDataEngineContext;
using Orvex::SQLEngine::DSIExtExecutorContext;
using Orvex::Support::AttributeData;
using Orvex::Support::SharedPtr;

namespace {

class DSIExtExecutorContextTest : public ::testing::Test
{
protected:
    CatalogObjects m_objects;
};

TEST_F(DSIExtExecutorContextTest, SharesTheDataEngineContext)
{
    // The count is 1 here, 2 while the executor context holds its share, and 1 again once the
    // inner block ends.
    SharedPtr<DSIExtDataEngineContext> engineContext(new DSIExtDataEngineContext(&m_objects.m_statement));
    {
        DSIExtExecutorContext context(engineContext, nullptr);
        EXPECT_EQ(engineContext.Get(), context.GetDataEngineContext().Get());
        EXPECT_EQ(2, engineContext->GetRefCount());
        EXPECT_EQ(nullptr, context.GetWarningListener());
        EXPECT_EQ(nullptr, context.GetOperationHandlerFactory());
        EXPECT_EQ(nullptr, context.GetPassdownInformation());
        EXPECT_FALSE(context.IsCanceled().load());
    }
    EXPECT_EQ(1, engineContext->GetRefCount());
}

TEST_F(DSIExtExecutorContextTest, OneStatementMaterializesAtATime)
{
    DSIExtExecutorContext context(SharedPtr<DSIExtDataEngineContext>(), nullptr);
    context.SetCurrentlyMaterializingStatement(nullptr);
    EXPECT_EQ(nullptr, context.GetCurrentlyMaterializingStatement());

    // Invented addresses that serve as identities. They point to no object, so the setter may
    // store and compare them but not dereference them.
    AEStatement* first = reinterpret_cast<AEStatement*>(0x10);
    AEStatement* second = reinterpret_cast<AEStatement*>(0x20);
    context.SetCurrentlyMaterializingStatement(first);
    try
    {
        context.SetCurrentlyMaterializingStatement(second);
        FAIL() << "a second statement was accepted";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidArgument", e.GetMessageKeyOrText().GetAsUTF8());
    }
    // The refused call leaves the first statement in place. Changing to another one takes a null
    // in between, as the next two calls do.
    EXPECT_EQ(first, context.GetCurrentlyMaterializingStatement());
    context.SetCurrentlyMaterializingStatement(nullptr);
    context.SetCurrentlyMaterializingStatement(second);
    EXPECT_EQ(second, context.GetCurrentlyMaterializingStatement());
}

TEST_F(DSIExtExecutorContextTest, CancelFromAnotherThreadReachesAPollingLoop)
{
    DSIExtExecutorContext context(SharedPtr<DSIExtDataEngineContext>(), nullptr);
    // Taken once and polled below, so it must refer to the live flag and not to a copy.
    std::atomic<bool>& canceled = context.IsCanceled();
    std::thread canceller([&] { context.SetIsCanceled(true); });
    // If the flag did not arrive, the test would hang here and not report a failure.
    while (!canceled.load())
    {
        std::this_thread::yield();
    }
    // Needed before the test ends, because destroying a std::thread that is still joinable calls
    // std::terminate.
    canceller.join();
    context.SetIsCanceled(false);
    EXPECT_FALSE(canceled.load());
}

TEST_F(DSIExtExecutorContextTest, StatementPropertyIsReadOnceForTheContextsLife)
{
    const DSIStmtPropertyKey key = DSIStmtPropertyKey(1000);
    m_objects.m_statement.SetProperty(key, AttributeData::MakeNewUInt32AttributeData(5));
    DSIExtDataEngineContext first(&m_objects.m_statement);
    EXPECT_EQ(5u, first.GetProperty(key)->GetUInt32Value());

    // The first context has already answered 5, so this change must not reach it.
    m_objects.m_statement.SetProperty(key, AttributeData::MakeNewUInt32AttributeData(6));
    EXPECT_EQ(5u, first.GetProperty(key)->GetUInt32Value());
    // A new context, as a new prepare makes, sees the new value.
    DSIExtDataEngineContext second(&m_objects.m_statement);
    EXPECT_EQ(6u, second.GetProperty(key)->GetUInt32Value());
}

} // namespace
