/*
 * Lets tests state bookmarks as plain integers and read them back as integers. Each number becomes
 * eight big-endian bytes when MoveNext reaches it, and ReadBookmarks turns the bytes back while
 * draining a source. Open and Reset both go back to before the first bookmark, but MoveNext yields
 * nothing unless the source is open. The life-cycle methods count themselves by name, so a test
 * can check afterwards which of them its subject called and how often.
 */
#pragma once

#include "SQLEngine/ByteOrderBookmarkComparator.h"
#include "SQLEngine/ETree/ETBookmarkSource.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ETTestSupport {

// An 8-byte bookmark whose byte order is its numeric order.
inline std::array<unsigned char, 8> BigEndianBookmark(std::uint64_t value)
{
    std::array<unsigned char, 8> bytes{};
    // Fills from the last byte backwards, lowest byte first: 258 ends as six zero bytes, then 1,
    // then 2.
    for (int i = 7; i >= 0; --i)
    {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

inline std::uint64_t BookmarkValue(const unsigned char* bookmark)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
    {
        // Undoes BigEndianBookmark: after the bytes 1 and 2 the value is 1 * 256 + 2 = 258.
        value = (value << 8) | bookmark[i];
    }
    return value;
}

// A bookmark source over a list of 8-byte big-endian bookmarks, compared by their bytes. It says
// it is sorted when told so, answers Reset as told, and counts every call of its life cycle.
class ETListedBookmarkSource : public Orvex::SQLEngine::ETBookmarkSource
{
public:
    explicit ETListedBookmarkSource(std::vector<std::uint64_t> bookmarks, bool isSorted = true,
        Orvex::SQLEngine::IBookmarkComparator* comparator = &DefaultComparator())
        : ETBookmarkSource(comparator), m_bookmarks(std::move(bookmarks)), m_isSorted(isSorted)
    {
    }

    static SQLEngineTestSupport::ByteOrderBookmarkComparator& DefaultComparator()
    {
        // Built on first use and shared by every source that takes the default, so it outlives
        // sources local to a test.
        static SQLEngineTestSupport::ByteOrderBookmarkComparator comparator(8);
        return comparator;
    }

    // The list of the next pass and what the next Reset answers.
    void SetBookmarks(std::vector<std::uint64_t> bookmarks) { m_bookmarks = std::move(bookmarks); }
    void SetResetAnswer(bool changed) { m_resetAnswer = changed; }

    int Calls(const std::string& call) const
    {
        // Uses find because the method is const, and because a call never made must count as 0
        // without adding an entry.
        const auto found = m_calls.find(call);
        return (m_calls.end() == found) ? 0 : found->second;
    }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_INDEX_BOOKMARK_SOURCE; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETListedBookmarkSource"); }
    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("ETListedBookmarkSource");
    }

    void Open() override
    {
        ++m_calls["Open"];
        m_isOpen = true;
        Rewind();
    }
    void Close() override
    {
        ++m_calls["Close"];
        m_isOpen = false;
        SetBookmark(nullptr);
    }
    bool Reset() override
    {
        ++m_calls["Reset"];
        Rewind();
        return m_resetAnswer;
    }
    bool MoveNext() override
    {
        ++m_calls["MoveNext"];
        // A closed source and a used-up list end alike. m_next stays put, so further calls keep
        // returning false.
        if (!m_isOpen || (m_next >= m_bookmarks.size()))
        {
            SetBookmark(nullptr);
            return false;
        }
        m_current = BigEndianBookmark(m_bookmarks[m_next++]);
        // Points at m_current, whose bytes the next successful MoveNext overwrites.
        SetBookmark(m_current.data());
        return true;
    }
    bool IsSorted() const override { return m_isSorted; }
    bool IsInBookmarkComparatorOrder() const override { return m_isSorted; }
    bool MustRespectOrder() const override { return false; }

    bool IsOpen() const { return m_isOpen; }

private:
    // SetBookmarks does not come here, so a replaced list is read from its start only after the
    // next Open or Reset.
    void Rewind()
    {
        m_next = 0;
        SetBookmark(nullptr);
    }

    std::vector<std::uint64_t> m_bookmarks;
    bool m_isSorted;
    bool m_resetAnswer = false;
    bool m_isOpen = false;
    std::size_t m_next = 0;
    std::array<unsigned char, 8> m_current{};
    std::map<std::string, int> m_calls;
};

// Every bookmark a source yields from its current position on, as numbers.
inline std::vector<std::uint64_t> ReadBookmarks(Orvex::SQLEngine::DSIExtBookmarkSource& source)
{
    std::vector<std::uint64_t> values;
    // Starts with a move, so a bookmark the source already stands on is not included.
    while (source.MoveNext())
    {
        values.push_back(BookmarkValue(source.GetBookmark()));
    }
    return values;
}

} // namespace ETTestSupport
