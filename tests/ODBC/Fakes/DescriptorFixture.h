/*
 * Builds a connection, a statement and five descriptors before each test and takes them down again
 * afterwards. The descriptors share the message source of the connection's DSI connection, and the
 * row descriptor also hangs on the statement, so creation runs from connection to statement to
 * descriptors and destruction runs backwards. The static helpers drive descriptors through
 * SQLGetDescFieldW and SQLSetDescFieldW and read back the diagnostics these calls leave.
 */
#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "ODBC/Descriptor/ExplicitAppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"
#include "ODBC/Fakes/FakeDescriptorColumns.h"
#include "ODBC/Fakes/HandleFixture.h"

#include <memory>

namespace Orvex::ODBC::Test
{
// One descriptor of every kind, the row descriptor over a statement of a
// fresh connection.
class DescriptorFixture : public HandleFixture
{
protected:
    void SetUp() override
    {
        // The base set-up and the ODBC 3 choice come first because the connection is allocated
        // from what they prepare.
        HandleFixture::SetUp();
        SetODBC3();
        m_connection = AllocConnection();
        DSI::IMessageSource* messages = m_connection->GetDSIConnection()->GetMessageSource();
        m_statement.reset(new FakeStatement(AsPointer(0x51), m_connection));
        m_ard.reset(new ImplicitAppDescriptor(AsPointer(0x61), messages, nullptr, true, m_connection));
        m_apd.reset(new ImplicitAppDescriptor(AsPointer(0x62), messages, nullptr, false, m_connection));
        m_explicit.reset(new ExplicitAppDescriptor(AsPointer(0x63), messages, nullptr, m_connection));
        m_ipd.reset(new ImplParamDescriptor(AsPointer(0x64), messages, nullptr, m_connection));
        m_ird.reset(new ImplRowDescriptor(AsPointer(0x65), messages, nullptr, m_statement.get()));
        // The casts give the list one element type; without them the braces would hold unrelated
        // pointer types and the loop would not compile.
        for (Descriptor* descriptor : {static_cast<Descriptor*>(m_ard.get()), static_cast<Descriptor*>(m_apd.get()),
                                       static_cast<Descriptor*>(m_explicit.get()), static_cast<Descriptor*>(m_ipd.get()),
                                       static_cast<Descriptor*>(m_ird.get())})
        {
            descriptor->GetDiagManager().SetIs2x(false);
        }
    }

    void TearDown() override
    {
        // The row descriptor holds the raw statement pointer, so it goes before the statement, and
        // everything goes before the base releases the connection.
        m_ird.reset();
        m_ipd.reset();
        m_explicit.reset();
        m_apd.reset();
        m_ard.reset();
        m_statement.reset();
        HandleFixture::TearDown();
    }

    static DSI::DSIColumn* Column(SQLSMALLINT sqlType, std::uint32_t length, const char* name = nullptr)
    {
        return MakeColumn(sqlType, length, name);
    }

    static std::string State(Descriptor& descriptor) { return FirstState(descriptor.GetDiagManager()); }

    // Text of the first diagnostic record, or an empty string when there is none.
    static std::string Text(Descriptor& descriptor)
    {
        std::vector<Record> records = Records(descriptor.GetDiagManager());
        return records.empty() ? std::string() : records[0].text;
    }

    // T must have the width of the field, since its size is passed as the buffer length. A failed
    // read is reported but does not stop the test.
    template <typename T>
    static T Get(Descriptor& descriptor, SQLSMALLINT recNo, SQLSMALLINT fieldId)
    {
        T value{};
        EXPECT_EQ(SQL_SUCCESS, descriptor.SQLGetDescFieldW(recNo, fieldId, &value, sizeof(value), nullptr))
            << "field " << fieldId << ": " << State(descriptor);
        return value;
    }

    // Passes the integer itself in the pointer argument, as ODBC does for integer fields: a value
    // of 4 travels as pointer value 4, not as the address of a 4.
    static SQLRETURN Set(Descriptor& descriptor, SQLSMALLINT recNo, SQLSMALLINT fieldId, std::intptr_t value)
    {
        return descriptor.SQLSetDescFieldW(recNo, fieldId, reinterpret_cast<SQLPOINTER>(value), 0);
    }

    // Not owned here; it comes from AllocConnection, and TearDown leaves it to the base.
    Connection* m_connection = nullptr;
    std::unique_ptr<FakeStatement> m_statement;
    std::unique_ptr<ImplicitAppDescriptor> m_ard;
    std::unique_ptr<ImplicitAppDescriptor> m_apd;
    std::unique_ptr<ExplicitAppDescriptor> m_explicit;
    std::unique_ptr<ImplParamDescriptor> m_ipd;
    std::unique_ptr<ImplRowDescriptor> m_ird;
};
}
