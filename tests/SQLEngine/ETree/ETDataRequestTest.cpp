// Data requests as procedure values use them: each copy has a holder of its own, descriptions are
// borrowed or privately copied, and a request assigned to itself stays whole.

#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <memory>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

// Holds the description that the requests borrow or copy. It is a DECIMAL with precision 12 and
// scale 3, so a copy that kept the type alone and lost its attributes can be told apart.
class ETDataRequestTest : public ::testing::Test
{
protected:
    ETDataRequestTest()
    {
        // Holders and descriptions need the type utilities too, whichever test runs first.
        ETTestSupport::EnsureTypeFactories();
        m_type.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_DECIMAL, false, TDW_BUFFER_OWNED));
        m_type->SetPrecision(12);
        m_type->SetScale(3);
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
};

TEST_F(ETDataRequestTest, CopiesGetAnEmptyHolderOfTheirOwn)
{
    ETDataRequest request(m_type.get(), false);
    request.SetOffset(4);
    request.SetMaxSize(-1);
    // The default flag is the one setting that a copy does not take over: offset 4 and size -1
    // arrive in the copy, while this flag is false there.
    request.SetUseDefault(true);
    request.GetSqlData()->SetNull(true);
    ETDataRequest copy(request);
    EXPECT_EQ(m_type.get(), copy.GetMetadata());
    EXPECT_NE(request.GetSqlData(), copy.GetSqlData());
    EXPECT_EQ(m_type.get(), copy.GetSqlData()->GetMetadata());
    EXPECT_FALSE(copy.GetSqlData()->IsNull());
    EXPECT_EQ(4, copy.GetOffset());
    EXPECT_EQ(-1, copy.GetMaxSize());
    EXPECT_FALSE(copy.IsUseDefault());

    SqlData* before = request.GetSqlData();
    ETDataRequest& self = request;
    request = self;
    // Self-assignment replaces the holder, so a pointer taken from GetSqlData() earlier must not
    // be used afterwards. The comparison relies on the new holder being made while the old one
    // still exists; if the old one were freed first, its address could be handed out again.
    EXPECT_NE(before, request.GetSqlData());
    EXPECT_EQ(m_type.get(), request.GetSqlData()->GetMetadata());
}

TEST_F(ETDataRequestTest, APrivateDescriptionCopiesTheTypeAndOutlivesTheSource)
{
    // Declared outside the block so that it outlives the request it is copied from.
    std::unique_ptr<ETDataRequest> copy;
    {
        ETDataRequest request(m_type.get(), true);
        ASSERT_NE(m_type.get(), request.GetMetadata());
        EXPECT_EQ(request.GetMetadata(), request.GetSqlData()->GetMetadata());
        copy.reset(new ETDataRequest(request));
        EXPECT_NE(request.GetMetadata(), copy->GetMetadata());
    }
    // With the source request and the fixture's description both deleted, the values read below
    // can come only from the copy's own description.
    m_type.reset();
    SqlTypeMetadata* own = copy->GetMetadata();
    EXPECT_EQ(SQL_DECIMAL, own->GetSqlType());
    EXPECT_EQ(12, own->GetPrecision());
    EXPECT_EQ(3, own->GetScale());
}

TEST_F(ETDataRequestTest, NoDescriptionIsRefused)
{
    // A nullptr does not convert to an SQL type number, so both calls reach the constructor that
    // takes a description. Borrowing and copying must refuse null alike.
    EXPECT_THROW(ETDataRequest(nullptr, false), SEInvalidArgumentException);
    EXPECT_THROW(ETDataRequest(nullptr, true), SEInvalidArgumentException);
}

} // namespace
