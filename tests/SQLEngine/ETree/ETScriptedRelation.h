#pragma once

#include "ETScriptedFailure.h"
#include "ETScriptedPiece.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ETTestSupport {

// A row source for tests: scripted rows of byte values (an absent cell is NULL), moved forward
// with next moves and back to the start with first moves; it counts every call, fails any call it
// is told to fail, and owns the children a test gives it (relational or not). Its kind and log
// line are chosen by the test; visitors see it through DefaultVisit.
class ETScriptedRelation : public Orvex::SQLEngine::ETRelationalExpr
{
public:
    using Row = std::vector<std::unique_ptr<std::string>>;

    explicit ETScriptedRelation(std::string logString = "ETScriptedRelation",
        Orvex::SQLEngine::ETNodeType type = Orvex::SQLEngine::ET_NT_TABLE, std::uint16_t columnCount = 1)
        : m_logString(std::move(logString)), m_type(type), m_columnCount(columnCount)
    {
    }

    // A row of `m_columnCount` cells; missing trailing cells are NULL.
    void AddRow(const std::vector<const char*>& cells)
    {
        Row row;
        for (std::uint16_t column = 0; column < m_columnCount; ++column)
        {
            const char* cell = (column < cells.size()) ? cells[column] : nullptr;
            row.emplace_back(cell ? new std::string(cell) : nullptr);
        }
        m_rows.push_back(std::move(row));
    }
    // A row of byte values, which may hold zero bytes; a null cell is NULL, missing trailing cells too.
    void AddByteRow(const std::vector<const std::string*>& cells)
    {
        Row row;
        for (std::uint16_t column = 0; column < m_columnCount; ++column)
        {
            const std::string* cell = (column < cells.size()) ? cells[column] : nullptr;
            row.emplace_back(cell ? new std::string(*cell) : nullptr);
        }
        m_rows.push_back(std::move(row));
    }
    // Takes ownership.
    template <typename Node>
    Node* AddChild(Node* child)
    {
        m_children.emplace_back(child);
        return child;
    }
    // The named call ("Open", "Close", "Reset", "Move", "RetrieveData", "SetCanReopenAfterClose",
    // "SetCanBeReset") throws ETScriptedFailure.
    void FailOn(const std::string& call) { m_failing = call; }
    int Calls(const std::string& call) const
    {
        const auto found = m_calls.find(call);
        return (m_calls.end() == found) ? 0 : found->second;
    }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return m_type; }
    unsigned int GetChildCount() const override { return static_cast<unsigned int>(m_children.size()); }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int index) override
    {
        if (index >= m_children.size())
        {
            SE_THROW_INVALID_ARG("ETScriptedRelation");
        }
        return m_children[index].get();
    }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring(m_logString.c_str()); }
    void Close() override
    {
        Count("Close");
        m_isOpen = false;
    }
    bool IsOpen() override { return m_isOpen; }
    void Reset() override
    {
        Count("Reset");
        m_position = BEFORE_FIRST;
    }
    void Open(Orvex::DSI::DSICursorType) override
    {
        Count("Open");
        m_isOpen = true;
        m_position = BEFORE_FIRST;
    }
    std::uint16_t GetColumnCount() override { return m_columnCount; }
    std::size_t GetRowCount() override { return m_rows.size(); }
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(std::uint16_t column, Orvex::SQLEngine::ETDataRequest& request) override
    {
        Count("RetrieveData");
        if (m_position >= m_rows.size() || column >= m_columnCount)
        {
            SE_THROW_INVALID_OPR("RetrieveData", "ETScriptedRelation");
        }
        return WriteScriptedPiece(m_rows[m_position][column].get(), request);
    }
    void SetCanReopenAfterClose() override
    {
        Count("SetCanReopenAfterClose");
        ETRelationalExpr::SetCanReopenAfterClose();
    }
    void SetCanBeReset(bool canBeReset) override
    {
        Count("SetCanBeReset");
        ETRelationalExpr::SetCanBeReset(canBeReset);
    }
    unsigned short GetBookmarkSize() override { return sizeof(std::size_t); }
    void GetBookmark(unsigned char* out) override { std::memcpy(out, &m_position, sizeof(m_position)); }
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        std::memcpy(&m_position, bookmark, sizeof(m_position));
        return m_position < m_rows.size();
    }

protected:
    bool DoMove(const Orvex::SQLEngine::ETMoveRequest& request) override
    {
        Count("Move");
        if (Orvex::DSI::DIR_FIRST == request.m_direction)
        {
            m_position = 0;
        }
        else if (Orvex::DSI::DIR_NEXT == request.m_direction)
        {
            m_position = (BEFORE_FIRST == m_position) ? 0 : m_position + 1;
        }
        else
        {
            SE_THROW_INVALID_OPR("DoMove", "ETScriptedRelation");
        }
        if (m_position >= m_rows.size())
        {
            m_position = m_rows.size();
            return false;
        }
        return true;
    }

private:
    static constexpr std::size_t BEFORE_FIRST = static_cast<std::size_t>(-1);

    void Count(const std::string& call)
    {
        ++m_calls[call];
        if (call == m_failing)
        {
            throw ETScriptedFailure{call};
        }
    }

    std::string m_logString;
    Orvex::SQLEngine::ETNodeType m_type;
    std::uint16_t m_columnCount;
    std::vector<Row> m_rows;
    std::vector<std::unique_ptr<Orvex::SQLEngine::ETNode>> m_children;
    std::size_t m_position = BEFORE_FIRST;
    bool m_isOpen = false;
    std::string m_failing;
    std::map<std::string, int> m_calls;
};

} // namespace ETTestSupport
