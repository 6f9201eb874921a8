#pragma once

#include "../DSITestHelpers.h"
#include "../FakeDriver.h"
#include "DSI/DSIConnection.h"
#include "DSI/DSIEnvironment.h"
#include "DSI/DSIStatement.h"
#include "DSI/DSITypeUtilities.h"
#include "DSI/Metadata/DSIMetadataFilter.h"
#include "DSI/Metadata/DSIMetadataSource.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::DSI::Test {

// The typed-data singletons the catalog classes reach, as driver start-up installs them.
inline void EnsureCatalogSingletons()
{
    Support::TypedDataTest::EnsureTypedDataSingletons();
    // Installing only when none exists makes repeated calls harmless and keeps pointers to the
    // current factory valid.
    if (nullptr == Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance)
    {
        Support::SingletonWrapperT<Support::SqlDataFactory>::SetInstance(new Support::SqlDataFactory());
    }
}

class CatalogEnvironment : public DSIEnvironment
{
public:
    using DSIEnvironment::DSIEnvironment;
    // The factory methods of these stubs return null because CatalogObjects builds its chain
    // directly from members.
    IConnection* CreateConnection() override { return nullptr; }
};

class CatalogConnection : public DSIConnection
{
public:
    explicit CatalogConnection(IEnvironment* parent) : DSIConnection(parent, true) {}
    void Connect(const DSIConnSettingRequestMap&) override {}
    IStatement* CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSIConnSettingResponseMap&, DSIConnSettingRequestMap&, void*, PromptType) override { return false; }
    void UpdateConnectionSettings(const DSIConnSettingRequestMap&, DSIConnSettingResponseMap&) override {}
};

class CatalogStatement : public DSIStatement
{
public:
    explicit CatalogStatement(IConnection* parent) : DSIStatement(parent, true) {}
    IDataEngine* CreateDataEngine() override { return nullptr; }
};

// A driver, environment, connection and statement as a catalog call sees them.
struct CatalogObjects
{
    CatalogObjects()
    {
        // The members below are already constructed when this body runs, so their constructors
        // cannot count on what is set up here.
        EnsureCatalogSingletons();
        m_driver.Set(22, Support::AttributeData::MakeNewUInt32AttributeData(1));
    }

    void SetConnectionLength(int key, std::uint16_t length)
    {
        m_connection.SetProperty(DSIConnPropertyKey(key), Support::AttributeData::MakeNewUInt16AttributeData(length));
    }

    // Declaration order matters: each object receives a pointer to the one before it, and
    // destruction in reverse order removes a child before its parent.
    FakeDriver m_driver;
    CatalogEnvironment m_environment{ &m_driver };
    CatalogConnection m_connection{ &m_environment };
    CatalogStatement m_statement{ &m_connection };
};

// One cell of an in-memory catalog row: NULL, text or a 16-bit number.
struct Cell
{
    enum Kind
    {
        NUL,
        TEXT,
        NUMBER
    };

    Cell() : kind(NUL) {}
    // The pointer must not be null, since it initialises a std::string; the default constructor
    // makes a NULL cell. The constructors are implicit so that a row entry can be assigned a plain
    // value.
    Cell(const char* value) : kind(TEXT), text(value) {}
    // A literal 0 would fit both this constructor and the pointer one and be ambiguous, so pass a
    // std::int16_t.
    Cell(std::int16_t value) : kind(NUMBER), number(value) {}

    Kind kind;
    std::string text;
    std::int16_t number = 0;
};

using Row = std::map<DSIOutputMetadataColumnTag, Cell>;

// A metadata source over rows held in memory; a tag a row lacks is NULL.
// It records what the result asked of it and takes the filters of one tag
// when told to.
class InMemorySource : public DSIMetadataSource
{
public:
    InMemorySource(const DSIMetadataRestrictionMap& restrictions, std::vector<Row> rows) :
        DSIMetadataSource(restrictions),
        m_rows(std::move(rows))
    {
    }

    ~InMemorySource() override
    {
        // Only the filters taken in PassdownFilters belong to the source. Those left in the
        // caller's vector are not touched.
        for (DSIMetadataFilter* filter : m_takenFilters)
        {
            delete filter;
        }
    }

    void CloseCursor() override
    {
        // The value -1 stands before the first row, so the next Move lands on row 0.
        m_position = -1;
        ++m_closeCount;
    }

    bool GetMetadata(DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
        override
    {
        // Counted before the lookup, so reads that end in NULL are included.
        ++m_cellReads;
        // at() throws when the position is -1 or past the end, which keeps the unchecked index on
        // the next line in range. Move must have returned true before a cell is read.
        const auto found = m_rows.at(static_cast<std::size_t>(m_position)).find(tag);
        if ((m_rows[m_position].end() == found) || (Cell::NUL == found->second.kind))
        {
            // As a real source does: the flag only; the bytes stay.
            out->SetNull(true);
            return false;
        }
        if (Cell::NUMBER == found->second.kind)
        {
            // A number is copied whole, ignoring offset and maxSize, so the buffer must hold at
            // least two bytes.
            std::memcpy(out->GetBuffer(), &found->second.number, sizeof(std::int16_t));
            out->SetNull(false);
            return false;
        }
        return DSITypeUtilities::OutputWVarCharStringData(
            Support::orvex_wstring(found->second.text), out, offset, maxSize);
    }

    void PassdownFilters(std::vector<DSIMetadataFilter*>& filters) override
    {
        ++m_passdownCount;
        for (auto it = filters.begin(); it != filters.end();)
        {
            // Without m_takeTag no filter is taken. Erasing returns the following element, so the
            // iterator advances only in the other branch and the remaining filters keep their
            // order.
            if (m_takeTag && (*m_takeTag == (*it)->GetTag()))
            {
                m_takenFilters.push_back(*it);
                it = filters.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    bool Move(DSIDirection, std::intptr_t) override
    {
        // The position stops at the row count, so further calls keep returning false. With three
        // rows it goes 0, 1, 2, then stays at 3. Direction and offset are ignored.
        if (m_position < static_cast<std::intptr_t>(m_rows.size()))
        {
            ++m_position;
        }
        return m_position < static_cast<std::intptr_t>(m_rows.size());
    }

    const DSIMetadataRestrictionMap& Restrictions() const { return m_restrictions; }

    std::vector<Row> m_rows;
    std::intptr_t m_position = -1;
    std::unique_ptr<DSIOutputMetadataColumnTag> m_takeTag;
    std::vector<DSIMetadataFilter*> m_takenFilters;
    int m_passdownCount = 0;
    int m_closeCount = 0;
    int m_cellReads = 0;
};

// A wide character holder for reading cells.
class TextHolder
{
public:
    TextHolder()
    {
        // This must come first, because the next statements dereference the singleton instances.
        EnsureCatalogSingletons();
        m_metadata.reset(Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            -9, false, Support::TDWBufferOwnership(0)));
        m_data.reset(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(m_metadata.get()));
    }

    Support::SqlData* Get() { return m_data.get(); }

    // "NULL" for a NULL cell, else the text.
    std::string Text() const
    {
        // The flag is tested before the buffer, which may still hold the bytes of an earlier cell.
        if (m_data->IsNull())
        {
            return "NULL";
        }
        return Support::orvex_wstring(static_cast<const unsigned char*>(m_data->GetBuffer()),
            static_cast<int>(m_data->GetLength()), m_metadata->GetEncoding())
            .GetAsUTF8();
    }

private:
    // Declared before m_data so that it is destroyed after the data object created from it.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

} // namespace Orvex::DSI::Test
