// The dynamic parameter node: NULL, empty and default values, new parameter sets, and the whole
// value delivered whatever piece is asked for.

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <memory>
#include <string>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

class ETParameterTest : public ::testing::Test
{
protected:
    ETParameterTest()
    {
        if (nullptr == SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            SingletonWrapperT<SqlDataFactory>::SetInstance(new SqlDataFactory());
        }
        if (nullptr == SingletonWrapperT<SqlTypeMetadataFactory>::s_instance)
        {
            SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
        }
        m_type.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, TDW_BUFFER_OWNED));
        m_request.reset(new ETDataRequest(m_type.get(), false));
    }

    // What one retrieval delivered: "NULL" or the bytes.
    std::string Read(ETParameter& parameter)
    {
        SqlData* data = m_request->GetSqlData();
        data->SetNull(false);
        EXPECT_FALSE(parameter.RetrieveData(*m_request));
        return data->IsNull() ? "NULL" : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
    std::unique_ptr<ETDataRequest> m_request;
};

TEST_F(ETParameterTest, NullEmptyAndNewSets)
{
    ETParameter empty("", 0, false, nullptr);
    EXPECT_EQ("", Read(empty));
    ETParameter none(nullptr, 0, false, nullptr);
    EXPECT_EQ("NULL", Read(none));

    ETParameter parameter("abc", 3, true, nullptr);
    EXPECT_TRUE(parameter.IsDefaultValue());
    parameter.SetInputData(nullptr, 0);
    EXPECT_FALSE(parameter.IsDefaultValue());
    EXPECT_EQ("NULL", Read(parameter));
    parameter.SetInputData("xyz", 3);
    EXPECT_EQ("xyz", Read(parameter));
    parameter.SetInputData("hello", 5);
    EXPECT_EQ("hello", Read(parameter));
}

TEST_F(ETParameterTest, TheWholeValueWhateverPieceIsAsked)
{
    ETParameter parameter("abcdef", 6, false, nullptr);
    m_request->SetOffset(2);
    m_request->SetMaxSize(1);
    EXPECT_EQ("abcdef", Read(parameter));
}

TEST_F(ETParameterTest, ADefaultValueIsNotReadAndChildrenDoNotExist)
{
    ETParameter parameter("abc", 3, false, nullptr);
    parameter.SetIsDefaultValue(true);
    m_request->GetSqlData()->SetLength(0);
    EXPECT_THROW(parameter.RetrieveData(*m_request), SEInvalidOperationException);
    EXPECT_EQ(0u, m_request->GetSqlData()->GetLength());
    EXPECT_EQ(0u, parameter.GetChildCount());
    EXPECT_THROW(parameter.GetChild(0), SEInvalidArgumentException);
    EXPECT_EQ(&parameter, parameter.GetAsParameter());
    EXPECT_EQ(ET_NT_PARAMETER, parameter.GetNodeType());
}

} // namespace
