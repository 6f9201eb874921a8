#pragma once

#include "SQLEngine/AETree/Relational/AEJoinType.h"
#include "SQLEngine/DSIExt/DSIExtParameterCacheManager.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/orvex_wstring.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace DSI {
class IParameterSetIter;
class IParameterSource;
} // namespace DSI
namespace SQLEngine {
class AEBooleanExpr;
class AECreateTable;
class AEDropTable;
class AEInsert;
class AENode;
class AEProject;
class AEQueryOperation;
class AERelationalExpr;
class AEStatement;
class AEStatements;
class AETable;
class AEValueExpr;
class AEValueList;
} // namespace SQLEngine

namespace ImpalaODBC {

// Writes engine-prepared statements as Impala SQL, with the values of the current parameter
// set inlined as literals. Every identifier goes out between backticks (an inner backtick
// doubled), so no name from the application or the server can become SQL text.
class ImpalaSQLGenerator
{
public:
    struct CaseExprInfo
    {
        std::string m_text;
    };

    struct aliasInfo
    {
        std::string m_columnName;
        std::string m_relationName;
        std::map<unsigned, std::string> m_aliasesByPosition;
    };

    using AliasMap = std::map<std::string, aliasInfo>;
    using ReferencedColumnsMap = std::map<std::string, std::set<std::string>>;
    using PositionsMap = std::map<unsigned, unsigned>;

    ImpalaSQLGenerator();
    ImpalaSQLGenerator(DSI::IParameterSetIter* in_iter,
        const SQLEngine::DSIExtParameterCacheManager::ParameterCache* in_pushed = nullptr);

    // Consumes the next parameter set (and, for INSERT ... VALUES, all that remain). The text
    // stays empty when the iterator has no further set. A value the application pushed at
    // execution is read from the joined pieces kept under its set and parameter number.
    static void Generate(SQLEngine::AEStatements* in_statements, DSI::IParameterSetIter* in_iter, std::string& out_sql,
        const SQLEngine::DSIExtParameterCacheManager::ParameterCache* in_pushed = nullptr);

    // Parameters stay markers ("?"); the count is the number of markers written.
    static std::string Generate(SQLEngine::AEStatements* in_statements, unsigned& out_paramCount);

    // A backslash before every single quote and backslash, in one pass.
    static std::string EscapeLiteral(const std::string& in_text);

    // The name between backticks, inner backticks doubled.
    static std::string QuoteIdentifier(const std::string& in_name);

    static const std::string& ScalarFunctionIDToName(SQLEngine::SEScalarFnID in_id);

    static std::map<std::string, std::string> InitializeIntervalMap();
    static std::map<SQLEngine::SEComparisonType, std::string> InitializeCompOpMap();
    static std::map<SQLEngine::SEScalarFnID, std::string> InitializeScalarFnMap();

    std::string GenerateOneStatementTop(SQLEngine::AEStatement* in_statement);
    std::string GenerateDropTable(SQLEngine::AEDropTable* in_statement);
    std::string GenerateCreateTable(SQLEngine::AECreateTable* in_statement);
    std::string GenerateInsertStatement(SQLEngine::AEInsert* in_statement);
    std::string GenerateUnionInInsertStatement(SQLEngine::AENode* in_node, bool in_isFirstGroup);

    std::string GenerateOneStatement(SQLEngine::AEQueryOperation* in_operation, bool in_distinct);
    std::string GenerateChildSql(SQLEngine::AENode* in_node, bool in_qualify, bool in_useAlias, AliasMap& io_aliases,
        ReferencedColumnsMap& io_columns);
    std::string GenerateJoinOperand(SQLEngine::AERelationalExpr* in_operand, bool in_qualify, bool in_useAlias,
        AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    static std::string GenerateJoinType(SQLEngine::AEJoinType in_type);
    std::string GenerateTableReference(SQLEngine::AETable* in_table, bool in_withAlias);
    std::string GenerateValueList(SQLEngine::AEValueList* in_list, bool in_qualify, bool in_useAlias, bool in_prePass,
        const PositionsMap& in_positions, AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    static bool HasJoinInSubtree(SQLEngine::AERelationalExpr* in_expr, bool& out_nestedJoin);

    std::string GenerateBooleanExpr(SQLEngine::AEBooleanExpr* in_expr, bool in_qualify, bool in_useAlias,
        AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    std::string GenerateAEValueExpr(SQLEngine::AEValueExpr* in_expr, bool in_qualify, bool in_useAlias,
        int in_position, AliasMap& io_aliases, ReferencedColumnsMap& io_columns);

private:
    void LoadParameterSet();
    std::string GenerateJoin(SQLEngine::AERelationalExpr* in_join, bool in_qualify, bool in_useAlias,
        AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    // The SELECT of a projection whose first in_visibleCount items form the result; the texts of
    // the items after them (keys appended for sorting only) go to out_sortOnlyKeys.
    std::string GenerateSelect(SQLEngine::AEProject* in_project, bool in_distinct, unsigned in_visibleCount,
        std::vector<std::string>& out_sortOnlyKeys);
    // The first in_count items of the list.
    std::string GenerateValueList(SQLEngine::AEValueList* in_list, unsigned in_count, bool in_qualify, bool in_useAlias,
        bool in_prePass, const PositionsMap& in_positions, AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    std::string GenerateSubQueryStatement(SQLEngine::AENode* in_subquery);
    // A subquery in FROM with its name, "(query) name".
    std::string GenerateDerivedTable(SQLEngine::AERelationalExpr* in_subquery);
    std::string GenerateSetOperand(SQLEngine::AENode* in_operand);
    std::string GenerateRowCount(SQLEngine::AEValueExpr* in_count);
    std::string GenerateOwnText(SQLEngine::AEValueExpr* in_expr, const std::string& in_left, const std::string& in_right,
        bool in_qualify, bool in_useAlias, int in_position, AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    std::string GenerateScalarFn(SQLEngine::AEValueExpr* in_expr, bool in_qualify, bool in_useAlias, int in_position,
        AliasMap& io_aliases, ReferencedColumnsMap& io_columns);
    std::string GenerateLiteral(SQLEngine::AEValueExpr* in_expr);
    std::string GenerateParameter(SQLEngine::AEValueExpr* in_expr);
    const SQLEngine::PushedParamData& PushedValue(std::uint16_t in_number) const;

    CaseExprInfo m_caseExprInfo;
    DSI::IParameterSetIter* m_iter;
    std::vector<DSI::IParameterSource*> m_sources;
    // The aggregation of the query level being written (null without one).
    SQLEngine::AERelationalExpr* m_levelAggregate;
    const SQLEngine::DSIExtParameterCacheManager::ParameterCache* m_pushed;
    // The current set's pushed values, null when it has none.
    const SQLEngine::DSIExtParameterCacheManager::ParameterPieces* m_setPushed;
};

} // namespace ImpalaODBC
} // namespace Orvex
