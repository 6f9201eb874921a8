/*
 * Builds what a test needs to drive an ETIndexedResult over an in-memory integer table. Cells are
 * written as optional integers, an empty one standing for SQL NULL, and ReadInt turns a relation's
 * column back into that form. The table goes into an IndexedInput, which puts an indexed result
 * with its key columns over it and can pass that result on to a join. IntJoinCondition then
 * compares whatever rows the two relations currently stand on, and IntKey makes a search key in
 * the same integer form. The objects refer to one another by raw pointer, so an IndexedInput has
 * to outlive a join that took its result.
 */
#pragma once

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "InMemoryTestTable.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ETTestSupport {

typedef std::optional<std::int32_t> OptInt;

// A table of integer columns named c0, c1, ...; every column is data-needed.
inline Orvex::Support::SharedPtr<InMemoryTestTable> MakeIntTable(
    const std::string& name, std::uint16_t columns, const std::vector<std::vector<OptInt>>& rows)
{
    // Each entry of `rows` needs at least `columns` values, because cells are read by index
    // without a bounds check.
    std::vector<InMemoryTestTable::Column> specs;
    for (std::uint16_t c = 0; c < columns; ++c)
    {
        specs.push_back({"c" + std::to_string(c), SQL_INTEGER});
    }
    InMemoryTestTable::Options options;
    options.m_logsCalls = false;
    Orvex::Support::SharedPtr<InMemoryTestTable> table(new InMemoryTestTable(name, specs, options));
    for (const std::vector<OptInt>& values : rows)
    {
        const std::size_t row = table->AddRow();
        for (std::uint16_t c = 0; c < columns; ++c)
        {
            // A NULL cell is simply not written, so this relies on the cells of a new row being
            // NULL until set.
            if (values[c])
            {
                table->SetFixed<std::int32_t>(row, c, *values[c]);
            }
        }
    }
    for (std::uint16_t c = 0; c < columns; ++c)
    {
        table->SetDataNeeded(c, true);
    }
    return table;
}

// An integer column of a relation's current row.
inline OptInt ReadInt(Orvex::SQLEngine::ETRelationalExpr& relation, std::uint16_t column)
{
    Orvex::SQLEngine::ETDataRequest request(SQL_INTEGER, false);
    request.SetMaxSize(-1);
    // The flag is cleared first, so that a NULL found after the call was put there by
    // RetrieveData.
    request.GetSqlData()->SetNull(false);
    relation.RetrieveData(column, request);
    if (request.GetSqlData()->IsNull())
    {
        return std::nullopt;
    }
    std::int32_t value = 0;
    std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
    return value;
}

// One comparison of a join condition: driving column op indexed column.
struct Conjunct
{
    // The driving side is the left operand: {0, SE_COMP_LESS_THAN, 1} means driving column 0 <
    // indexed column 1.
    std::uint16_t m_drivingColumn;
    Orvex::SQLEngine::SEComparisonType m_op;
    std::uint16_t m_indexedColumn;
};

// The AND of comparisons between integer columns of two relations, in three-valued logic.
class IntJoinCondition : public Orvex::SQLEngine::ETBooleanExpr
{
public:
    // Both relations are borrowed, and must stay alive for as long as the condition is evaluated.
    IntJoinCondition(std::vector<Conjunct> conjuncts, Orvex::SQLEngine::ETRelationalExpr* driving,
        Orvex::SQLEngine::ETRelationalExpr* indexed)
        : m_conjuncts(std::move(conjuncts)), m_driving(driving), m_indexed(indexed)
    {
    }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_AND; }
    // The conjuncts are plain data, not child nodes, so a tree walk sees a leaf although the node
    // type is AND.
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("IntJoinCondition"); }
    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("IntJoinCondition");
    }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() override { return m_open; }
    void Reset() override {}
    // FALSE outranks UNKNOWN: UNKNOWN then FALSE gives FALSE, while UNKNOWN then TRUE stays
    // UNKNOWN. With no conjuncts the result is TRUE.
    Orvex::SQLEngine::ETBoolean Evaluate() override
    {
        // Counted ahead of the early return, so the number is that of calls, not of conjuncts
        // compared.
        ++m_evaluations;
        Orvex::SQLEngine::ETBoolean result = Orvex::SQLEngine::ET_TRUE;
        for (const Conjunct& c : m_conjuncts)
        {
            const OptInt left = ReadInt(*m_driving, c.m_drivingColumn);
            const OptInt right = ReadInt(*m_indexed, c.m_indexedColumn);
            if (!left || !right)
            {
                result = Orvex::SQLEngine::ET_UNKNOWN;
                // Goes on instead of returning, since a later conjunct may still turn the result
                // to FALSE.
                continue;
            }
            if (!Holds(*left, c.m_op, *right))
            {
                return Orvex::SQLEngine::ET_FALSE;
            }
        }
        return result;
    }

    int Evaluations() const { return m_evaluations; }

    static bool Holds(std::int32_t left, Orvex::SQLEngine::SEComparisonType op, std::int32_t right)
    {
        using namespace Orvex::SQLEngine;
        switch (op)
        {
            case SE_COMP_EQUAL:
                return left == right;
            case SE_COMP_NOT_EQUAL:
                return left != right;
            case SE_COMP_GREATER_THAN:
                return left > right;
            case SE_COMP_GREATER_THAN_OR_EQUAL:
                return left >= right;
            case SE_COMP_LESS_THAN:
                return left < right;
            case SE_COMP_LESS_THAN_OR_EQUAL:
            // A comparison type not listed above is also evaluated as <=.
            default:
                return left <= right;
        }
    }

private:
    std::vector<Conjunct> m_conjuncts;
    Orvex::SQLEngine::ETRelationalExpr* m_driving;
    Orvex::SQLEngine::ETRelationalExpr* m_indexed;
    bool m_open = false;
    // Not cleared by Reset, Open or Close, so it adds up over all scans.
    int m_evaluations = 0;
};

// An indexed result over an integer table, keyed on some of its columns, with what it needs
// kept alive beside it. With `keysReadTheResult` the key columns are read through the indexed
// result itself, as a join condition whose references were re-pointed at it reads them.
class IndexedInput
{
public:
    // The order of `keyColumns` is the order of the key's segments.
    IndexedInput(Orvex::Support::SharedPtr<InMemoryTestTable> table, const std::vector<std::uint16_t>& keyColumns,
        bool nullWhenNotOnRow = false, bool keysReadTheResult = false)
        : m_table(table), m_relation(new Orvex::SQLEngine::AETable(Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet>(table)))
    {
        // The factories are set up before the provider's address is given to the indexed result.
        m_provider.InitializeCellComparatorFactory();
        m_provider.InitializeCollatorFactory();
        // Kept as a raw pointer because the next statement gives ownership to the indexed result.
        m_input = new Orvex::SQLEngine::ETTable(Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet>(table), false);
        m_result.reset(new Orvex::SQLEngine::ETIndexedResult(Orvex::Support::AutoPtr<Orvex::SQLEngine::ETRelationalExpr>(m_input),
            m_relation.get(), &m_provider, nullWhenNotOnRow));
        // Three parallel lists: entry i of each describes key segment i.
        std::vector<Orvex::SQLEngine::ETValueExpr*> expressions;
        std::vector<Orvex::Support::SqlTypeMetadata*> types;
        std::vector<Orvex::DSI::DSIColumnMetadata*> columns;
        for (std::uint16_t column : keyColumns)
        {
            // m_keys holds the column references, since SetIndex is given only raw pointers to
            // them.
            m_keys.emplace_back(new Orvex::SQLEngine::ETColumnRef(
                keysReadTheResult ? static_cast<Orvex::SQLEngine::ETRelationalExpr*>(m_result.get()) : m_input, column,
                false));
            expressions.push_back(m_keys.back().Get());
            Orvex::DSI::IColumn* described = table->GetSelectColumns()->GetColumn(column);
            types.push_back(described->GetMetadata());
            columns.push_back(described->GetColumnMetadata());
        }
        m_result->SetIndex(expressions, types, columns);
    }

    // Handed to a join, which then owns it.
    Orvex::SQLEngine::ETIndexedResult* Release() { return m_result.release(); }
    // Not to be called after Release, which leaves m_result empty.
    Orvex::SQLEngine::ETIndexedResult& Result() { return *m_result; }
    // Owned by the indexed result, so it is valid only while that lives, even after Release.
    Orvex::SQLEngine::ETRelationalExpr* Input() { return m_input; }
    InMemoryTestTable& Table() { return *m_table; }

private:
    Orvex::Support::SharedPtr<InMemoryTestTable> m_table;
    std::unique_ptr<Orvex::SQLEngine::AETable> m_relation;
    Orvex::SQLEngine::DSIExtCustomBehaviorProvider m_provider;
    Orvex::SQLEngine::ETRelationalExpr* m_input;
    std::vector<Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>> m_keys;
    // Declared last and so destroyed first, before the keys, provider and relation it was given
    // pointers to.
    std::unique_ptr<Orvex::SQLEngine::ETIndexedResult> m_result;
};

// A key of integer segments, NULL for an empty one.
inline Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtIndexKey> IntKey(const std::vector<OptInt>& values)
{
    // Passed to the DSIExtIndexKey by pointer and not deleted here.
    auto* segments = new std::vector<Orvex::SQLEngine::DSIExtIndexKey::Segment>();
    for (const OptInt& value : values)
    {
        if (!value)
        {
            // A null pointer with length 0 is how a segment says NULL; a value segment has four
            // bytes.
            segments->emplace_back(nullptr, 0);
            continue;
        }
        unsigned char* bytes = new unsigned char[sizeof(std::int32_t)];
        // The bytes keep the machine's own order, the same form ReadInt copies out of a request.
        std::memcpy(bytes, &*value, sizeof(std::int32_t));
        segments->emplace_back(bytes, static_cast<std::uint32_t>(sizeof(std::int32_t)));
    }
    return Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtIndexKey>(new Orvex::SQLEngine::DSIExtIndexKey(segments));
}

} // namespace ETTestSupport
