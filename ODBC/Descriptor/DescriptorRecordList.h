#pragma once

#include "ODBC/Descriptor/DescriptorHeader.h"
#include "Support/ErrorException.h"

#include <sql.h>

#include <functional>
#include <memory>
#include <vector>

namespace Orvex
{
namespace ODBC
{
// The records of an application or parameter implementation descriptor:
// slots 0 to N, empty slots allowed, with SQL_DESC_COUNT in the header kept
// as the highest record number in use.
template <typename Record>
class DescriptorRecordList
{
public:
    typedef std::function<Record*(SQLUSMALLINT recNo)> Maker;

    // With a bookmark record, slot 0 holds a record from the start.
    DescriptorRecordList(DescriptorHeader& header, Maker maker, bool hasBookmarkRecord) :
        m_header(header), m_maker(maker), m_default(maker(0)), m_hasBookmarkRecord(hasBookmarkRecord)
    {
        m_slots.resize(1);
        if (hasBookmarkRecord)
        {
            m_slots[0].reset(maker(0));
        }
    }

    bool HasBookmarkRecord() const { return m_hasBookmarkRecord; }

    std::size_t GetSlotCount() const { return m_slots.size(); }

    bool Has(SQLUSMALLINT recNo) const { return (recNo < m_slots.size()) && (nullptr != m_slots[recNo]); }

    // Null for an empty slot or one beyond the list.
    Record* Find(SQLUSMALLINT recNo) const { return (recNo < m_slots.size()) ? m_slots[recNo].get() : nullptr; }

    // The record, the default record for an empty slot, null beyond the list.
    const Record* GetOrDefault(SQLUSMALLINT recNo) const
    {
        if (recNo >= m_slots.size())
        {
            return nullptr;
        }
        return (nullptr != m_slots[recNo]) ? m_slots[recNo].get() : m_default.get();
    }

    // Beyond the list, the list grows. SQL_DESC_COUNT follows a new record
    // above it, also one inside a list that a drop cut short.
    Record* FindOrCreate(SQLUSMALLINT recNo)
    {
        if (recNo >= m_slots.size())
        {
            m_slots.resize(recNo + 1);
        }
        if (nullptr == m_slots[recNo])
        {
            m_slots[recNo].reset(m_maker(recNo));
        }
        if (static_cast<SQLSMALLINT>(recNo) > m_header.GetCount())
        {
            m_header.SetCount(static_cast<SQLSMALLINT>(recNo));
        }
        return m_slots[recNo].get();
    }

    // Frees the records above `count`; the list becomes count + 1 slots.
    void Resize(SQLSMALLINT count)
    {
        m_slots.resize(static_cast<std::size_t>(count) + 1);
        m_header.SetCount(count);
    }

    // True when a record was there. Dropping the last record shortens the list.
    bool Drop(SQLUSMALLINT recNo)
    {
        if (recNo >= m_slots.size())
        {
            return false;
        }
        const bool existed = (nullptr != m_slots[recNo]);
        m_slots[recNo].reset();
        if (recNo == m_header.GetCount())
        {
            m_slots.resize(recNo);
            if (m_slots.empty())
            {
                m_slots.resize(1);
            }
            UpdateCount();
        }
        return existed;
    }

    // Frees every record above 0 (and record 0 unless `keepBookmark`).
    void Clear(bool keepBookmark)
    {
        std::unique_ptr<Record> bookmark = keepBookmark ? std::move(m_slots[0]) : nullptr;
        m_slots.clear();
        m_slots.resize(1);
        m_slots[0] = std::move(bookmark);
        m_header.SetCount(0);
    }

    // 07002 "DescRecNotSeq" unless SQL_DESC_COUNT reaches `count` and
    // records 1 to `count` all exist.
    void CheckSequential(SQLUSMALLINT count) const
    {
        bool isSequential = (m_header.GetCount() >= static_cast<SQLSMALLINT>(count));
        for (SQLUSMALLINT recNo = 1; isSequential && (recNo <= count); ++recNo)
        {
            isSequential = Has(recNo);
        }
        if (!isSequential)
        {
            throw Support::ErrorException(Support::DIAG_07002, Support::ODBC_COMPONENT_ID, "DescRecNotSeq");
        }
    }

    void UpdateCount()
    {
        SQLSMALLINT count = 0;
        for (std::size_t slot = m_slots.size(); slot > 1; --slot)
        {
            if (nullptr != m_slots[slot - 1])
            {
                count = static_cast<SQLSMALLINT>(slot - 1);
                break;
            }
        }
        m_header.SetCount(count);
    }

private:
    DescriptorHeader& m_header;
    Maker m_maker;
    std::unique_ptr<Record> m_default;
    std::vector<std::unique_ptr<Record>> m_slots;
    bool m_hasBookmarkRecord;
};
}
}
