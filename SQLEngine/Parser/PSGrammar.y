%{
// The SQL grammar: a pure LALR(1) parser with locations that builds its
// nodes through the statement's PSParseTreeBuilder.
%}

%code requires {
namespace Orvex {
namespace SQLEngine {
class PSLimitChecker;
class PSParseNode;
class PSParseTreeBuilder;
} // namespace SQLEngine
} // namespace Orvex
using Orvex::SQLEngine::PSLimitChecker;
using Orvex::SQLEngine::PSParseNode;
using Orvex::SQLEngine::PSParseTreeBuilder;
}

%code provides {
int yylex(YYSTYPE* value, YYLTYPE* location, void* scanner, PSParseTreeBuilder* builder, PSLimitChecker* checker);
int yyparse(PSParseTreeBuilder* builder);
void yyerror(YYLTYPE* location, PSParseTreeBuilder* builder, const char* message);
}

%code {
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include <cstring>
#include <initializer_list>
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include <strings.h>

using namespace Orvex::SQLEngine;

// The parser reads its tokens through the builder's scanner; a negative
// result of the scanner also ends the input.
static int yylex(YYSTYPE* value, YYLTYPE* location, PSParseTreeBuilder* builder)
{
    const int token = yylex(value, location, builder->GetLexer()->GetScanner(), builder, builder->GetLimitChecker());
    return token < 0 ? 0 : token;
}

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
// Grown stacks come from the builder, which frees them with the parse: a
// check that throws out of the parser would otherwise leave them behind.
#define YYSTACK_ALLOC(size) static_cast<void*>(builder->AllocateUTF8Buffer(static_cast<unsigned>(size)))
#define YYSTACK_ALLOC_MAXIMUM YYSIZE_MAXIMUM

// Abandon the parse when a node could not be made.
#define PS_CHECK(node) \
    do { if (nullptr == (node)) { YYABORT; } } while (false)

// A non-terminal node with its children in order; null when any part is
// missing, which only a failed allocation causes.
static PSParseNode* Make(PSParseTreeBuilder* builder, PSNonTerminalType type, std::initializer_list<PSParseNode*> children)
{
    for (PSParseNode* child : children)
    {
        if (nullptr == child)
        {
            return nullptr;
        }
    }
    PSParseNode* node = builder->BuildNonTerminalNode(type);
    if (nullptr != node)
    {
        for (PSParseNode* child : children)
        {
            node->AddChild(child);
        }
    }
    return node;
}

// Appends the children to a node built earlier; null when any is missing.
static PSParseNode* Append(PSParseNode* node, std::initializer_list<PSParseNode*> children)
{
    for (PSParseNode* child : children)
    {
        if (nullptr == child)
        {
            return nullptr;
        }
    }
    for (PSParseNode* child : children)
    {
        node->AddChild(child);
    }
    return node;
}

static Orvex::Support::orvex_wstring Text(const char* text)
{
    return Orvex::Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)), Orvex::Support::ENC_UTF_8);
}

static bool SameWord(const char* text, const char* word)
{
    return 0 == strcasecmp(text, word);
}

static bool IsRowLimitValue(PSParseNode* value)
{
    return PS_DT_PARAMETER == value->GetDataType()
        || (PS_DT_LITERAL == value->GetDataType() && PS_LITERAL_USINT == value->GetLiteralType());
}

// Moves a LIMIT value into the row-limit slot of its query. Returns false
// when the parse must stop (syntax error reported, or no memory).
static bool RewriteLimit(PSParseTreeBuilder* builder, YYLTYPE location, PSParseNode* limit, PSParseNode* query)
{
    if (PS_DT_NULL == limit->GetDataType())
    {
        return true;
    }
    PSParseNode* value = limit->GetChild(0);
    if (PS_DT_NON_TERMINAL != query->GetDataType() || PS_NT_SELECT_STATEMENT != query->GetNonTerminalType()
        || !IsRowLimitValue(value))
    {
        // The marker goes just before the word LIMIT.
        location.last_column = location.first_column - 1;
        yyerror(&location, builder, "syntax error");
        return false;
    }
    if (PS_DT_NULL != query->GetChild(1)->GetDataType())
    {
        throw SESqlErrorException(SESqlError(TopAndLimit));
    }
    PSParseNode* copy = PS_DT_PARAMETER == value->GetDataType()
        ? static_cast<PSParseNode*>(builder->BuildParameterNode(static_cast<PSParameterParseNode*>(value)->GetIndex()))
        : static_cast<PSParseNode*>(builder->BuildLiteralNode(value->ToString().GetAsUTF8().c_str(), value->GetLiteralType()));
    PSParseNode* rowLimit = Make(builder, PS_NT_SELECT_LIMIT, {copy, builder->BuildNullNode()});
    if (nullptr == rowLimit)
    {
        return false;
    }
    builder->Remove(query->GetChild(1));
    query->SetChild(1, rowLimit);
    builder->Remove(value);
    builder->Remove(limit);
    return true;
}

#define PS_MAKE(type, ...) \
    do { yyval.m_node = Make(builder, type, {__VA_ARGS__}); PS_CHECK(yyval.m_node); } while (false)
#define PS_APPEND(node, ...) \
    do { yyval.m_node = Append(node, {__VA_ARGS__}); PS_CHECK(yyval.m_node); } while (false)
#define PS_NULL builder->BuildNullNode()
#define PS_IDENT(text) builder->BuildIdentifierNode(text)
#define PS_LIT(text, type) builder->BuildLiteralNode(text, type)
#define PS_FLAG(kind, value) builder->BuildFlagNode(kind, value)
#define PS_LEAF(node) do { yyval.m_node = (node); PS_CHECK(yyval.m_node); } while (false)
#define PS_LIMITS builder->GetLimitChecker()
#define PS_REWRITE(limit, query, at) do { if (!RewriteLimit(builder, at, limit, query)) { YYABORT; } } while (false)
// Reports a syntax error with the marker just before the symbol at `at`:
// its own first column, since a value's text can be shorter than what was
// written (doubled quotes, escape braces).
#define PS_ERROR_BEFORE(at) \
    do { YYLTYPE before = (at); before.last_column = before.first_column - 1; \
        yyerror(&before, builder, "syntax error"); YYABORT; } while (false)
// A row-limit value that is not an unsigned integer or a parameter.
#define PS_CHECK_ROW_LIMIT(value, at) \
    do { if (!IsRowLimitValue(value)) { PS_ERROR_BEFORE(at); } } while (false)
}

%define api.pure full
%locations
%parse-param {PSParseTreeBuilder* builder}
%lex-param {PSParseTreeBuilder* builder}

%union {
    const char* m_text;
    PSParseNode* m_node;
}

%token <m_text> T_INVALID_CHAR 258
%token <m_text> T_ADD 259
%token <m_text> T_ALL 260
%token <m_text> T_ALTER 261
%token <m_text> T_AND 262
%token <m_text> T_ANY 263
%token <m_text> T_APPROX_NUM_LIT 264
%token <m_text> T_AS 265
%token <m_text> T_ASC 266
%token <m_text> T_AVG 267
%token <m_text> T_BETWEEN 268
%token <m_text> T_BY 269
%token <m_text> T_CALL 270
%token <m_text> T_CASE 271
%token <m_text> T_CASCADE 272
%token <m_text> T_CAST 273
%token <m_text> T_CATALOG 274
%token <m_text> T_CHAR_STR_LIT 275
%token <m_text> T_CHECK 276
%token <m_text> T_COALESCE 277
%token <m_text> T_COLUMN 278
%token <m_text> T_CONCAT 279
%token <m_text> T_CONSTRAINT 280
%token <m_text> T_CONVERT 281
%token <m_text> T_CORRESPONDING 282
%token <m_text> T_COUNT 283
%token <m_text> T_CREATE 284
%token <m_text> T_CROSS 285
%token <m_text> T_DATATYPE 286
%token <m_text> T_DATE 287
%token <m_text> T_DAY 288
%token <m_text> T_DECNUM_LIT 289
%token <m_text> T_DEFAULT 290
%token <m_text> T_DELETE 291
%token <m_text> T_DESC 292
%token <m_text> T_DISTINCT 293
%token <m_text> T_DROP 294
%token <m_text> T_ELSE 295
%token <m_text> T_END 296
%token <m_text> T_EQ 297
%token <m_text> T_ESCAPE 298
%token <m_text> T_EXCEPT 299
%token <m_text> T_EXISTS 300
%token <m_text> T_FN 301
%token <m_text> T_FOR 302
%token <m_text> T_FOREIGN 303
%token <m_text> T_FROM 304
%token <m_text> T_FULL 305
%token <m_text> T_GE 306
%token <m_text> T_GRANT 307
%token <m_text> T_GROUP 308
%token <m_text> T_GT 309
%token <m_text> T_HAVING 310
%token <m_text> T_HOUR 311
%token <m_text> T_IDENTIFIER 312
%token <m_text> T_IF 313
%token <m_text> T_IN 314
%token <m_text> T_INDEX 315
%token <m_text> T_INNER 316
%token <m_text> T_INSERT 317
%token <m_text> T_INTERVAL 318
%token <m_text> T_INTO 319
%token <m_text> T_IS 320
%token <m_text> T_JOIN 321
%token <m_text> T_KEY 322
%token <m_text> T_LE 323
%token <m_text> T_LEFT 324
%token <m_text> T_LIKE 325
%token <m_text> T_LIMIT 326
%token <m_text> T_LT 327
%token <m_text> T_MAX 328
%token <m_text> T_MIN 329
%token <m_text> T_MINUTE 330
%token <m_text> T_MONTH 331
%token <m_text> T_NE 332
%token <m_text> T_NOT 333
%token <m_text> T_NOTLIKE 334
%token <m_text> T_NULL 335
%token <m_text> T_NULLIF 336
%token <m_text> T_ON 337
%token <m_text> T_OPTION 338
%token <m_text> T_OR 339
%token <m_text> T_ORDER 340
%token <m_text> T_OUTER 341
%token <m_text> T_PERCENT 342
%token <m_text> T_PRIMARY 343
%token <m_text> T_PRIVILEGES 344
%token <m_text> T_PROCEDURE 345
%token <m_text> T_PUBLIC 346
%token <m_text> T_REFERENCES 347
%token <m_text> T_RESTRICT 348
%token <m_text> T_REVOKE 349
%token <m_text> T_RIGHT 350
%token <m_text> T_SCHEMA 351
%token <m_text> T_SECOND 352
%token <m_text> T_SELECT 353
%token <m_text> T_SET 354
%token <m_text> T_SOME 355
%token <m_text> T_STDDEV 356
%token <m_text> T_STDDEV_POP 357
%token <m_text> T_SUM 358
%token <m_text> T_SVBEGIN 359
%token <m_text> T_SVEND 360
%token <m_text> T_TABLE 361
%token <m_text> T_THEN 362
%token <m_text> T_TIME 363
%token <m_text> T_TIMESTAMP 364
%token <m_text> T_TIMESTAMPADD 365
%token <m_text> T_TIMESTAMPDIFF 366
%token <m_text> T_TO 367
%token <m_text> T_TOP 368
%token <m_text> T_TSIDATATYPE 369
%token <m_text> T_UNION 370
%token <m_text> T_UNIQUE 371
%token <m_text> T_UPDATE 372
%token <m_text> T_USAGE 373
%token <m_text> T_USER 374
%token <m_text> T_USINT_LIT 375
%token <m_text> T_VALUES 376
%token <m_text> T_VAR 377
%token <m_text> T_VAR_POP 378
%token <m_text> T_VIEW 379
%token <m_text> T_WHEN 380
%token <m_text> T_WHERE 381
%token <m_text> T_WITH 382
%token <m_text> T_YEAR 383

%type <m_text> Identifier AS_Opt StdVendorBegin StdVendorEnd
%type <m_text> ToYear_Opt ToMonth_Opt ToDay_Opt ToHour_Opt ToMinute_Opt ToSecond_Opt
%type <m_node> ExecStmt Empty
%type <m_node> ColumnName ColumnNameList ColumnReference TableName QualifiedName QualifiedIdentifier
%type <m_node> UnsignedValueSpecification UnsignedLiteral UnsignedNumericLiteral ExactNumericLiteral
%type <m_node> GeneralValueSpecification DynamicParameter GeneralLiteral DateTimeLiteral DateTimeTSGuidValueVT
%type <m_node> IntervalLiteral IntervalString IntervalSign_Opt IntervalLeadingPrecision_Opt
%type <m_node> IntervalFractionalSecondsPrecision_Opt IntervalSecondsPrecision_Opt
%type <m_node> Expression Term Factor ValueExpressionPrimary ValueVS ValueVT ScalarFn Params_Opt ParamList
%type <m_node> ConvertParams CastParams SetFunctionSpecification SetFunction SetQuantifier_Opt
%type <m_node> CaseExpression CaseSpecification SimpleCase SearchedCase SimpleWhenClauseList SimpleWhenClause
%type <m_node> SearchedWhenClauseList SearchedWhenClause ElseClause_Opt Result CaseAbbreviation
%type <m_node> CoalesceList CoalesceListExpression
%type <m_node> WhereSearchCond_Opt SearchCondition BooleanTerm BooleanFactor BooleanPrimary Predicate
%type <m_node> RowValueConstructor RowValueConstructorList RowValueConstructorElement ComparisonPredicate
%type <m_node> ComparisonOp BetweenPredicate InPredicate InPredicateValue InValueList LikePredicate
%type <m_node> EscapeCharacter_Opt NullPredicate QuantifiedComparisonPredicate Quantifier ExistsPredicate
%type <m_node> QuerySpecification SelectList SelectSubList SelectSubListItem DerivedColumn AS_Clause_Opt
%type <m_node> TableReferenceList TableReference CorrelationSpec CorrelationName DerivedColumnList_Opt
%type <m_node> JoinedTable QualifiedJoin JoinType OuterJoinVS OuterJoinVT GroupBy_Opt GroupByExpressionList Having_Opt
%type <m_node> TopLevelSelectStmt OrderBy SortSpecificationList SortSpecification SortKey
%type <m_node> OrderingSpecification_Opt Limit_Opt Limit SelectLimit_Opt Percent_Opt DirectSelectStmt
%type <m_node> QueryExpression NonJoinQueryExpression NonJoinQueryTerm NonJoinQueryPrimary SimpleTable
%type <m_node> TableValueConstructor TableValueConstructorList SubQuery
%type <m_node> ValueSpecification Literal SignedNumericLiteral VSPredicate PredVT VSPredList VSPredItem
%type <m_node> DeleteStmtSearched InsertStmt InsertList UpdateStmtSearched SetClauseList SetClause UpdateSource
%type <m_node> SetStmt ProcedureStmt ProcedureCall ProcedureRetVal ProcedureName QualifiedProcedureName
%type <m_node> ProcedureParams_Opt ProcedureParamList
%type <m_node> CreateTableStmt ColumnDefinitionList ColumnDefinition DataType DataTypeAttributeList
%type <m_node> DataTypeAttributeValue ColumnConstraintDefinition_Opt TableConstraintDefinitionList
%type <m_node> TableConstraintDefinition UniqueSpecification CreateViewStmt CreateIndexStmt Unique_Opt
%type <m_node> Index_Type_Opt OrderColumnList OrderColumn DropTableStmt DropViewStmt DropIndexStmt
%type <m_node> DropBehavior AlterTableStmt AddColumnDefinition IntervalType GrantStmt RevokeStmt
%type <m_node> Privileges ActionList Action PrivilegeColumnList_Opt ObjectName GranteeList Grantee
%type <m_node> AuthorizationIdentifier
%type <m_text> WithGrantOption_Opt GrantOptionFor_Opt

/* A cross join is complete before the next join starts: joins chain to
   the left. */
%precedence T_CROSS T_FULL T_INNER T_JOIN T_LEFT T_RIGHT
%precedence CROSS_JOIN_DONE

/* Every conflict is resolved by shifting: aggregates before identifiers,
   LIMIT onto the nearest query specification, a parenthesised expression
   before a row value list, "()" as an empty argument list, and precisions
   onto interval fields. */
%expect 22

%initial-action { builder->GetLimitChecker()->Reset(); }

%%

TopLevel
    : ExecStmt { builder->SetRoot($1); }
    ;

ExecStmt
    : TopLevelSelectStmt
    | DirectSelectStmt
    | DeleteStmtSearched
    | InsertStmt
    | ProcedureStmt
    | SetStmt
    | UpdateStmtSearched
    | AlterTableStmt
    | CreateIndexStmt
    | CreateTableStmt
    | CreateViewStmt
    | DropIndexStmt
    | DropTableStmt
    | DropViewStmt
    | GrantStmt
    | RevokeStmt
    ;

Empty
    : %empty { PS_LEAF(PS_NULL); }
    ;

StdVendorBegin
    : T_SVBEGIN T_IDENTIFIER '(' T_IDENTIFIER ')' ',' T_IDENTIFIER '(' T_IDENTIFIER ')'
        {
            if (!SameWord($2, "Vendor") || !SameWord($4, "MicroSoft") || !SameWord($7, "Product") || !SameWord($9, "ODBC"))
            {
                YYABORT;
            }
            $$ = nullptr;
        }
    ;

StdVendorEnd
    : T_SVEND { $$ = nullptr; }
    ;

/* Names. */

Identifier
    : T_IDENTIFIER
    | T_AVG
    | T_COUNT
    | T_DATE
    | T_DAY
    | T_HOUR
    | T_MAX
    | T_MIN
    | T_MINUTE
    | T_MONTH
    | T_SECOND
    | T_SUM
    | T_TIME
    | T_TIMESTAMP
    | T_YEAR
    ;

ColumnName
    : Identifier { PS_LIMITS->CheckMaxColumnNameLen(Text($1)); PS_LEAF(PS_IDENT($1)); }
    ;

ColumnNameList
    : ColumnName { PS_MAKE(PS_NT_COLUMN_NAME_LIST, $1); }
    | ColumnNameList ',' ColumnName { PS_APPEND($1, $3); }
    ;

ColumnReference
    : Identifier '.' Identifier '.' Identifier '.' ColumnName
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxSchemaNameLen(Text($3));
            PS_LIMITS->CheckMaxTableNameLen(Text($5));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_IDENT($1), PS_IDENT($3), PS_IDENT($5), $7);
        }
    | Identifier '.' '.' Identifier '.' ColumnName
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxTableNameLen(Text($4));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_IDENT($1), PS_NULL, PS_IDENT($4), $6);
        }
    | Identifier '.' Identifier '.' ColumnName
        {
            PS_LIMITS->CheckMaxSchemaNameLen(Text($1));
            PS_LIMITS->CheckMaxTableNameLen(Text($3));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_IDENT($1), PS_IDENT($3), $5);
        }
    | Identifier '.' ColumnName
        {
            PS_LIMITS->CheckMaxTableNameLen(Text($1));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_NULL, PS_IDENT($1), $3);
        }
    | ColumnName { PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_NULL, PS_NULL, $1); }
    ;

TableName
    : QualifiedName
    ;

QualifiedName
    : Identifier '.' Identifier '.' QualifiedIdentifier
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxSchemaNameLen(Text($3));
            PS_MAKE(PS_NT_TABLE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_IDENT($1), PS_IDENT($3)}), $5);
        }
    | Identifier '.' QualifiedIdentifier
        {
            PS_LIMITS->CheckMaxSchemaNameLen(Text($1));
            PS_MAKE(PS_NT_TABLE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_NULL, PS_IDENT($1)}), $3);
        }
    | Identifier '.' '.' QualifiedIdentifier
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_MAKE(PS_NT_TABLE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_IDENT($1), PS_NULL}), $4);
        }
    | QualifiedIdentifier
        { PS_MAKE(PS_NT_TABLE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_NULL, PS_NULL}), $1); }
    ;

QualifiedIdentifier
    : Identifier { PS_LIMITS->CheckMaxTableNameLen(Text($1)); PS_LEAF(PS_IDENT($1)); }
    ;

/* Literals and parameters. */

UnsignedValueSpecification
    : UnsignedLiteral
    | GeneralValueSpecification
    ;

ValueSpecification
    : Literal
    | GeneralValueSpecification
    ;

UnsignedLiteral
    : UnsignedNumericLiteral
    | GeneralLiteral
    ;

UnsignedNumericLiteral
    : ExactNumericLiteral
    | T_APPROX_NUM_LIT { PS_LEAF(PS_LIT($1, PS_LITERAL_APPROXNUM)); }
    ;

Literal
    : SignedNumericLiteral
    | GeneralLiteral
    ;

SignedNumericLiteral
    : UnsignedNumericLiteral
    | '+' UnsignedNumericLiteral { PS_MAKE(PS_NT_UNARY_PLUS_SIGN, $2); }
    | '-' UnsignedNumericLiteral { PS_MAKE(PS_NT_UNARY_MINUS_SIGN, $2); }
    ;

ExactNumericLiteral
    : T_USINT_LIT { PS_LEAF(PS_LIT($1, PS_LITERAL_USINT)); }
    | T_DECNUM_LIT { PS_LEAF(PS_LIT($1, PS_LITERAL_DECIMAL)); }
    ;

GeneralValueSpecification
    : DynamicParameter
    | T_USER { PS_LEAF(PS_FLAG(PS_NT_VALUE, PS_FLAG_USER)); }
    ;

DynamicParameter
    : '?' { PS_LEAF(builder->BuildParameterNode()); }
    ;

GeneralLiteral
    : T_CHAR_STR_LIT { PS_LEAF(PS_LIT($1, PS_LITERAL_CHARSTR)); }
    | IntervalLiteral
    | '{' IntervalLiteral '}' { $$ = $2; }
    | DateTimeLiteral
    | T_NULL { PS_LEAF(PS_LIT("NULL", PS_LITERAL_NULL)); }
    ;

DateTimeLiteral
    : T_DATE T_CHAR_STR_LIT { PS_MAKE(PS_NT_DATE_LITERAL, PS_LIT($2, PS_LITERAL_DATE)); }
    | T_TIME T_CHAR_STR_LIT { PS_MAKE(PS_NT_TIME_LITERAL, PS_LIT($2, PS_LITERAL_TIME)); }
    | T_TIMESTAMP T_CHAR_STR_LIT { PS_MAKE(PS_NT_TIMESTAMP_LITERAL, PS_LIT($2, PS_LITERAL_TIMESTAMP)); }
    ;

DateTimeTSGuidValueVT
    : Identifier T_CHAR_STR_LIT
        {
            if (SameWord($1, "d"))
            {
                PS_MAKE(PS_NT_DATE_LITERAL, PS_LIT($2, PS_LITERAL_DATE));
            }
            else if (SameWord($1, "t"))
            {
                PS_MAKE(PS_NT_TIME_LITERAL, PS_LIT($2, PS_LITERAL_TIME));
            }
            else if (SameWord($1, "ts"))
            {
                PS_MAKE(PS_NT_TIMESTAMP_LITERAL, PS_LIT($2, PS_LITERAL_TIMESTAMP));
            }
            else if (SameWord($1, "guid"))
            {
                PS_MAKE(PS_NT_GUID_LITERAL, PS_LIT($2, PS_LITERAL_GUID));
            }
            else
            {
                PS_ERROR_BEFORE(@2);
            }
        }
    ;

IntervalLiteral
    : T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_YEAR, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_YEAR_TO_MONTH, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_MONTH, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY_TO_HOUR, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY_TO_MINUTE, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY_TO_SECOND, $2, $3, $5, $8)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_HOUR, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_HOUR_TO_MINUTE, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_HOUR_TO_SECOND, $2, $3, $5, $8)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_MINUTE, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_MINUTE_TO_SECOND, $2, $3, $5, $8)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_SECOND, $2, $3, $5, nullptr)); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        { PS_LEAF(builder->BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_SECOND, $2, $3, $5->GetChild(0), $5->GetChild(1))); }
    ;

IntervalString
    : T_CHAR_STR_LIT { PS_LEAF(PS_LIT($1, PS_LITERAL_CHARSTR)); }
    ;

IntervalSign_Opt
    : '+' { PS_LEAF(PS_LIT("+", PS_LITERAL_USINT)); }
    | '-' { PS_LEAF(PS_LIT("-", PS_LITERAL_USINT)); }
    | Empty
    ;

IntervalLeadingPrecision_Opt
    : '(' T_USINT_LIT ')' { PS_LEAF(PS_LIT($2, PS_LITERAL_USINT)); }
    | Empty
    ;

IntervalFractionalSecondsPrecision_Opt
    : '(' T_USINT_LIT ')' { PS_LEAF(PS_LIT($2, PS_LITERAL_USINT)); }
    | Empty
    ;

IntervalSecondsPrecision_Opt
    : '(' T_USINT_LIT ',' T_USINT_LIT ')'
        { PS_MAKE(PS_NT_INTERVAL_SECONDS_PRECISION, PS_LIT($2, PS_LITERAL_USINT), PS_LIT($4, PS_LITERAL_USINT)); }
    ;

ToYear_Opt : T_TO T_YEAR { $$ = nullptr; } | %empty { $$ = nullptr; } ;
ToMonth_Opt : T_TO T_MONTH { $$ = nullptr; } | %empty { $$ = nullptr; } ;
ToDay_Opt : T_TO T_DAY { $$ = nullptr; } | %empty { $$ = nullptr; } ;
ToHour_Opt : T_TO T_HOUR { $$ = nullptr; } | %empty { $$ = nullptr; } ;
ToMinute_Opt : T_TO T_MINUTE { $$ = nullptr; } | %empty { $$ = nullptr; } ;
ToSecond_Opt : T_TO T_SECOND { $$ = nullptr; } | %empty { $$ = nullptr; } ;

/* Value expressions. */

Expression
    : Term
    | Expression '+' Term { PS_MAKE(PS_NT_BINARY_PLUS_SIGN, $1, $3); }
    | Expression '-' Term { PS_MAKE(PS_NT_BINARY_MINUS_SIGN, $1, $3); }
    | Expression T_CONCAT Term { PS_MAKE(PS_NT_CONCAT_SIGN, $1, $3); }
    ;

Term
    : Factor
    | Term '*' Factor { PS_MAKE(PS_NT_MULTIPLICATION_SIGN, $1, $3); }
    | Term '/' Factor { PS_MAKE(PS_NT_DIVISION_SIGN, $1, $3); }
    ;

Factor
    : ValueExpressionPrimary
    | '+' ValueExpressionPrimary { $$ = $2; }
    | '-' ValueExpressionPrimary { PS_MAKE(PS_NT_UNARY_MINUS_SIGN, $2); }
    | '-' '-' Factor { $$ = $3; }
    ;

ValueExpressionPrimary
    : UnsignedValueSpecification
    | ColumnReference
    | SetFunctionSpecification
    | SubQuery
    | CaseExpression
    | ScalarFn { PS_MAKE(PS_NT_SCALAR_FN, $1); }
    | ValueVS
    | '(' Expression ')' { $$ = $2; }
    ;

ValueVS
    : StdVendorBegin ValueVT StdVendorEnd { $$ = $2; }
    | '{' ValueVT '}' { $$ = $2; }
    ;

ValueVT
    : DateTimeTSGuidValueVT
    | T_FN ScalarFn { PS_MAKE(PS_NT_SCALAR_FN, $2); }
    ;

ScalarFn
    : Identifier '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode($1), $3); }
    | T_CONVERT '(' ConvertParams ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("CONVERT"), $3); }
    | T_CAST '(' CastParams ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("CAST"), $3); }
    | T_USER '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("USER"), $3); }
    | T_LEFT '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("LEFT"), $3); }
    | T_RIGHT '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("RIGHT"), $3); }
    | T_INSERT '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("INSERT"), $3); }
    | T_NULL '(' Params_Opt ')' { PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("NULL"), $3); }
    | T_TIMESTAMPADD '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        {
            PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("TIMESTAMPADD"),
                Make(builder, PS_NT_PARAMETER_LIST, {PS_LIT($3, PS_LITERAL_DATATYPE), $5, $7}));
        }
    | T_TIMESTAMPDIFF '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        {
            PS_MAKE(PS_NT_FUNC, builder->BuildScalarFnNode("TIMESTAMPDIFF"),
                Make(builder, PS_NT_PARAMETER_LIST, {PS_LIT($3, PS_LITERAL_DATATYPE), $5, $7}));
        }
    ;

Params_Opt
    : ParamList
    | Empty
    ;

ParamList
    : Expression { PS_MAKE(PS_NT_PARAMETER_LIST, $1); }
    | ParamList ',' Expression { PS_APPEND($1, $3); }
    ;

ConvertParams
    : Expression ',' T_DATATYPE { PS_MAKE(PS_NT_PARAMETER_LIST, $1, PS_LIT($3, PS_LITERAL_DATATYPE)); }
    ;

CastParams
    : Expression T_AS T_DATATYPE { PS_MAKE(PS_NT_PARAMETER_LIST, $1, PS_LIT($3, PS_LITERAL_DATATYPE)); }
    | Expression T_AS Identifier { PS_MAKE(PS_NT_PARAMETER_LIST, $1, PS_IDENT($3)); }
    ;

SetFunctionSpecification
    : T_COUNT '(' '*' ')' { PS_MAKE(PS_NT_COUNT, PS_IDENT("*")); }
    | SetFunction
    ;

SetFunction
    : T_AVG '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_AVG, $3, $4); }
    | T_COUNT '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_COUNT, $3, $4); }
    | T_MAX '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_MAX, $3, $4); }
    | T_MIN '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_MIN, $3, $4); }
    | T_STDDEV '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_STDDEV, $3, $4); }
    | T_STDDEV_POP '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_STDDEV_POP, $3, $4); }
    | T_SUM '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_SUM, $3, $4); }
    | T_VAR '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_VAR, $3, $4); }
    | T_VAR_POP '(' SetQuantifier_Opt Expression ')' { PS_MAKE(PS_NT_VAR_POP, $3, $4); }
    ;

SetQuantifier_Opt
    : T_ALL { PS_LEAF(PS_FLAG(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_ALL)); }
    | T_DISTINCT { PS_LEAF(PS_FLAG(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_DISTINCT)); }
    | Empty
    ;

CaseExpression
    : CaseSpecification
    | CaseAbbreviation
    ;

CaseSpecification
    : SimpleCase
    | SearchedCase
    ;

SimpleCase
    : T_CASE Expression SimpleWhenClauseList ElseClause_Opt T_END { PS_MAKE(PS_NT_SIMPLE_CASE, $2, $3, $4); }
    ;

SearchedCase
    : T_CASE SearchedWhenClauseList ElseClause_Opt T_END { PS_MAKE(PS_NT_SEARCHED_CASE, $2, $3); }
    ;

SimpleWhenClauseList
    : SimpleWhenClause { PS_MAKE(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, $1); }
    | SimpleWhenClauseList SimpleWhenClause { PS_APPEND($1, $2); }
    ;

SearchedWhenClauseList
    : SearchedWhenClause { PS_MAKE(PS_NT_SEARCHED_WHEN_CLAUSE_LIST, $1); }
    | SearchedWhenClauseList SearchedWhenClause { PS_APPEND($1, $2); }
    ;

SimpleWhenClause
    : T_WHEN Expression T_THEN Result { PS_MAKE(PS_NT_SIMPLE_WHEN_CLAUSE, $2, $4); }
    ;

SearchedWhenClause
    : T_WHEN SearchCondition T_THEN Result { PS_MAKE(PS_NT_SEARCHED_WHEN_CLAUSE, $2, $4); }
    ;

ElseClause_Opt
    : T_ELSE Result { PS_MAKE(PS_NT_ELSE_CLAUSE, $2); }
    | Empty
    ;

Result
    : Expression
    ;

CaseAbbreviation
    : T_NULLIF '(' Expression ',' Expression ')'
        {
            PS_MAKE(PS_NT_NULLIF, Make(builder, PS_NT_ROW_VALUE_LIST, {$3}), Make(builder, PS_NT_ROW_VALUE_LIST, {$5}));
        }
    | T_COALESCE '(' CoalesceList ',' CoalesceListExpression ')'
        { $3->AddChild($5); PS_MAKE(PS_NT_COALESCE, $3); }
    ;

CoalesceList
    : CoalesceListExpression { PS_MAKE(PS_NT_COALESCE_LIST, $1); }
    | CoalesceList ',' CoalesceListExpression { PS_APPEND($1, $3); }
    ;

CoalesceListExpression
    : Expression { PS_MAKE(PS_NT_ROW_VALUE_LIST, $1); }
    ;

/* Search conditions. */

WhereSearchCond_Opt
    : T_WHERE SearchCondition { PS_MAKE(PS_NT_WHERE_CLAUSE, $2); }
    | Empty
    ;

SearchCondition
    : BooleanTerm
    | SearchCondition T_OR BooleanTerm { PS_MAKE(PS_NT_OR, $1, $3); }
    ;

BooleanTerm
    : BooleanFactor
    | BooleanTerm T_AND BooleanFactor { PS_MAKE(PS_NT_AND, $1, $3); }
    ;

BooleanFactor
    : BooleanPrimary
    | T_NOT BooleanPrimary { PS_MAKE(PS_NT_NOT, $2); }
    ;

BooleanPrimary
    : Predicate
    | '(' SearchCondition ')' { $$ = $2; }
    ;

Predicate
    : ComparisonPredicate
    | BetweenPredicate
    | InPredicate
    | LikePredicate
    | NullPredicate
    | QuantifiedComparisonPredicate
    | ExistsPredicate
    | VSPredicate
    ;

RowValueConstructor
    : RowValueConstructorElement { PS_MAKE(PS_NT_ROW_VALUE_LIST, $1); }
    | '(' RowValueConstructorList ')' { $$ = $2; }
    ;

RowValueConstructorList
    : RowValueConstructorElement { PS_MAKE(PS_NT_ROW_VALUE_LIST, $1); }
    | RowValueConstructorList ',' RowValueConstructorElement { PS_APPEND($1, $3); }
    ;

RowValueConstructorElement
    : Expression
    | T_DEFAULT { PS_LEAF(PS_FLAG(PS_NT_VALUE, PS_FLAG_DEFAULT)); }
    ;

ComparisonPredicate
    : RowValueConstructor ComparisonOp RowValueConstructor { PS_APPEND($2, $1, $3); }
    ;

ComparisonOp
    : T_EQ { PS_MAKE(PS_NT_EQUALS_OP); }
    | T_NE { PS_MAKE(PS_NT_NOT_EQUALS_OP); }
    | T_LT { PS_MAKE(PS_NT_LESS_THAN_OP); }
    | T_GT { PS_MAKE(PS_NT_GREATER_THAN_OP); }
    | T_LE { PS_MAKE(PS_NT_LESS_THAN_OR_EQUALS_OP); }
    | T_GE { PS_MAKE(PS_NT_GREATER_THAN_OR_EQUALS_OP); }
    ;

BetweenPredicate
    : RowValueConstructor T_NOT T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        { PS_MAKE(PS_NT_BETWEEN, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), Make(builder, PS_NT_AND, {$4, $6})); }
    | RowValueConstructor T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        { PS_MAKE(PS_NT_BETWEEN, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), Make(builder, PS_NT_AND, {$3, $5})); }
    ;

InPredicate
    : RowValueConstructor T_NOT T_IN InPredicateValue
        { PS_MAKE(PS_NT_IN, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $4); }
    | RowValueConstructor T_IN InPredicateValue
        { PS_MAKE(PS_NT_IN, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3); }
    ;

InPredicateValue
    : SubQuery
    | '(' InValueList ')' { $$ = $2; }
    ;

InValueList
    : Expression { PS_MAKE(PS_NT_VALUE_LIST, $1); }
    | InValueList ',' Expression { PS_APPEND($1, $3); }
    ;

LikePredicate
    : Expression T_NOTLIKE Expression EscapeCharacter_Opt
        { PS_MAKE(PS_NT_LIKE, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $3, $4); }
    | Expression T_LIKE Expression EscapeCharacter_Opt
        { PS_MAKE(PS_NT_LIKE, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3, $4); }
    ;

EscapeCharacter_Opt
    : T_ESCAPE Expression { $$ = $2; }
    | Empty
    ;

NullPredicate
    : RowValueConstructor T_IS T_NOT T_NULL { PS_MAKE(PS_NT_NULL, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT)); }
    | RowValueConstructor T_IS T_NULL { PS_MAKE(PS_NT_NULL, $1, PS_FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS)); }
    ;

QuantifiedComparisonPredicate
    : RowValueConstructor ComparisonOp Quantifier SubQuery
        { $2->AddChild($1); $2->AddChild($4); PS_MAKE(PS_NT_QUANTIFIED_COMPARISON_PREDICATE, $2, $3); }
    ;

Quantifier
    : T_ALL { PS_LEAF(PS_FLAG(PS_NT_QUANTIFIER, PS_FLAG_ALL)); }
    | T_ANY { PS_LEAF(PS_FLAG(PS_NT_QUANTIFIER, PS_FLAG_ANY)); }
    ;

ExistsPredicate
    : T_EXISTS SubQuery { PS_MAKE(PS_NT_EXISTS, $2); }
    ;

VSPredicate
    : StdVendorBegin PredVT StdVendorEnd { $$ = $2; }
    ;

PredVT
    : Identifier VSPredList
        {
            if (!SameWord($1, "pred"))
            {
                YYABORT;
            }
            $$ = $2;
        }
    ;

VSPredList
    : VSPredItem ',' VSPredItem { PS_MAKE(PS_NT_VS_PRED_LIST, $1, $3); }
    | VSPredList ',' VSPredItem { PS_APPEND($1, $3); }
    ;

VSPredItem
    : Expression
    | T_AND { PS_LEAF(PS_FLAG(PS_NT_AND, PS_FLAG_AND)); }
    | T_OR { PS_LEAF(PS_FLAG(PS_NT_OR, PS_FLAG_OR)); }
    ;

/* Query specification, select list and table references. */

QuerySpecification
    : T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList T_FROM TableReferenceList WhereSearchCond_Opt GroupBy_Opt Having_Opt
        { PS_MAKE(PS_NT_SELECT_STATEMENT, $2, $3, $4, $6, $7, $8, $9); }
    | T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList
        { PS_MAKE(PS_NT_SELECT_STATEMENT, $2, $3, $4, PS_NULL, PS_NULL, PS_NULL, PS_NULL); }
    ;

SelectList
    : SelectSubList
    ;

SelectSubList
    : SelectSubListItem { PS_MAKE(PS_NT_SELECT_LIST, $1); }
    | SelectSubList ',' SelectSubListItem { PS_APPEND($1, $3); }
    ;

SelectSubListItem
    : DerivedColumn { PS_LIMITS->IncrementSelectListColumnsCount(); $$ = $1; }
    | Identifier '.' Identifier '.' Identifier '.' '*'
        {
            PS_LIMITS->IncrementSelectListColumnsCount();
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxSchemaNameLen(Text($3));
            PS_LIMITS->CheckMaxTableNameLen(Text($5));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_IDENT($1), PS_IDENT($3), PS_IDENT($5), PS_FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
        }
    | Identifier '.' Identifier '.' '*'
        {
            PS_LIMITS->IncrementSelectListColumnsCount();
            PS_LIMITS->CheckMaxSchemaNameLen(Text($1));
            PS_LIMITS->CheckMaxTableNameLen(Text($3));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_IDENT($1), PS_IDENT($3), PS_FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
        }
    | Identifier '.' '*'
        {
            PS_LIMITS->IncrementSelectListColumnsCount();
            PS_LIMITS->CheckMaxTableNameLen(Text($1));
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_NULL, PS_IDENT($1), PS_FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
        }
    | '*'
        {
            PS_LIMITS->IncrementSelectListColumnsCount();
            PS_MAKE(PS_NT_COLUMN_REFERENCE, PS_NULL, PS_NULL, PS_NULL, PS_FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
        }
    ;

DerivedColumn
    : Expression AS_Clause_Opt { PS_MAKE(PS_NT_DERIVED_COLUMN, $1, $2); }
    ;

AS_Clause_Opt
    : AS_Opt ColumnName { $$ = $2; }
    | Empty
    ;

AS_Opt
    : T_AS { $$ = nullptr; }
    | %empty { $$ = nullptr; }
    ;

TableReferenceList
    : TableReference { PS_MAKE(PS_NT_TABLE_REFERENCE_LIST, $1); }
    | OuterJoinVS { PS_MAKE(PS_NT_TABLE_REFERENCE_LIST, $1); }
    | TableReferenceList ',' TableReference { PS_APPEND($1, $3); }
    | TableReferenceList ',' OuterJoinVS { PS_APPEND($1, $3); }
    ;

TableReference
    : TableName CorrelationSpec DerivedColumnList_Opt
        { PS_LIMITS->IncrementTablesInSelectCount(); PS_MAKE(PS_NT_TABLE_REFERENCE, $1, $2, $3); }
    | TableName
        { PS_LIMITS->IncrementTablesInSelectCount(); PS_MAKE(PS_NT_TABLE_REFERENCE, $1, PS_NULL, PS_NULL); }
    | SubQuery CorrelationSpec DerivedColumnList_Opt { PS_MAKE(PS_NT_TABLE_REFERENCE, $1, $2, $3); }
    | JoinedTable
    ;

CorrelationSpec
    : AS_Opt CorrelationName { $$ = $2; }
    ;

CorrelationName
    : Identifier { PS_LEAF(PS_IDENT($1)); }
    ;

DerivedColumnList_Opt
    : '(' ColumnNameList ')' { $$ = $2; }
    | Empty
    ;

JoinedTable
    : TableReference T_CROSS T_JOIN TableReference %prec CROSS_JOIN_DONE { PS_MAKE(PS_NT_CROSS_JOIN, $1, $4); }
    | QualifiedJoin
    | '(' JoinedTable ')' { $$ = $2; }
    ;

QualifiedJoin
    : TableReference JoinType T_JOIN TableReference T_ON SearchCondition { PS_APPEND($2, $1, $4, $6); }
    | TableReference T_JOIN TableReference T_ON SearchCondition { PS_MAKE(PS_NT_INNER_JOIN, $1, $3, $5); }
    ;

JoinType
    : T_INNER { PS_MAKE(PS_NT_INNER_JOIN); }
    | T_LEFT T_OUTER { PS_MAKE(PS_NT_LEFT_OUTER_JOIN); }
    | T_LEFT { PS_MAKE(PS_NT_LEFT_OUTER_JOIN); }
    | T_RIGHT T_OUTER { PS_MAKE(PS_NT_RIGHT_OUTER_JOIN); }
    | T_RIGHT { PS_MAKE(PS_NT_RIGHT_OUTER_JOIN); }
    | T_FULL T_OUTER { PS_MAKE(PS_NT_FULL_OUTER_JOIN); }
    | T_FULL { PS_MAKE(PS_NT_FULL_OUTER_JOIN); }
    ;

OuterJoinVS
    : StdVendorBegin OuterJoinVT StdVendorEnd { $$ = $2; }
    | '{' OuterJoinVT '}' { $$ = $2; }
    ;

OuterJoinVT
    : Identifier JoinedTable
        {
            if (!SameWord($1, "oj"))
            {
                YYABORT;
            }
            PS_MAKE(PS_NT_OUTER_JOIN_VT, $2);
        }
    ;

GroupBy_Opt
    : T_GROUP T_BY GroupByExpressionList { PS_MAKE(PS_NT_GROUP_BY, $3); }
    | Empty
    ;

GroupByExpressionList
    : Expression { PS_LIMITS->IncrementGroupByColumnsCount(); PS_MAKE(PS_NT_GROUPBY_EXPRESSION_LIST, $1); }
    | GroupByExpressionList ',' Expression { PS_LIMITS->IncrementGroupByColumnsCount(); PS_APPEND($1, $3); }
    ;

Having_Opt
    : T_HAVING SearchCondition { PS_MAKE(PS_NT_HAVING, $2); }
    | Empty
    ;

/* Query expressions, ordering and row limits. */

TopLevelSelectStmt
    : DirectSelectStmt OrderBy Limit_Opt
        { PS_MAKE(PS_NT_TOP_LEVEL_SELECT_STATEMENT, $1, $2); PS_REWRITE($3, $1, @3); }
    | DirectSelectStmt Limit { PS_REWRITE($2, $1, @2); $$ = $1; }
    ;

OrderBy
    : T_ORDER T_BY SortSpecificationList { PS_MAKE(PS_NT_ORDER_BY, $3); }
    ;

SortSpecificationList
    : SortSpecification { PS_MAKE(PS_NT_SORT_SPECIFICATION_LIST, $1); }
    | SortSpecificationList ',' SortSpecification { PS_APPEND($1, $3); }
    ;

SortSpecification
    : SortKey OrderingSpecification_Opt
        { PS_LIMITS->IncrementOrderByColumnsCount(); PS_MAKE(PS_NT_SORT_SPECIFICATION, $1, $2); }
    ;

SortKey
    : Expression
    ;

OrderingSpecification_Opt
    : T_ASC { PS_LEAF(PS_FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_ASC)); }
    | T_DESC { PS_LEAF(PS_FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC)); }
    | Empty
    ;

Limit_Opt
    : Limit
    | Empty
    ;

Limit
    : T_LIMIT UnsignedValueSpecification { PS_MAKE(PS_NT_LIMIT, $2); PS_CHECK_ROW_LIMIT($2, @2); }
    ;

SelectLimit_Opt
    : T_TOP UnsignedValueSpecification Percent_Opt { PS_MAKE(PS_NT_SELECT_LIMIT, $2, $3); PS_CHECK_ROW_LIMIT($2, @2); }
    | Empty
    ;

Percent_Opt
    : Empty
    ;

DirectSelectStmt
    : QueryExpression
    | '(' QueryExpression ')' { $$ = $2; }
    ;

QueryExpression
    : NonJoinQueryExpression
    ;

NonJoinQueryExpression
    : NonJoinQueryTerm
    | DirectSelectStmt Limit_Opt T_UNION NonJoinQueryTerm Limit_Opt
        { PS_REWRITE($2, $1, @2); PS_REWRITE($5, $4, @5); PS_MAKE(PS_NT_UNION, $1, $4); }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL NonJoinQueryTerm Limit_Opt
        { PS_REWRITE($2, $1, @2); PS_REWRITE($6, $5, @6); PS_MAKE(PS_NT_UNION_ALL, $1, $5); }
    | DirectSelectStmt Limit_Opt T_EXCEPT NonJoinQueryTerm Limit_Opt
        { PS_REWRITE($2, $1, @2); PS_REWRITE($5, $4, @5); PS_MAKE(PS_NT_EXCEPT, $1, $4); }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL NonJoinQueryTerm Limit_Opt
        { PS_REWRITE($2, $1, @2); PS_REWRITE($6, $5, @6); PS_MAKE(PS_NT_EXCEPT_ALL, $1, $5); }
    | DirectSelectStmt Limit_Opt T_UNION '(' NonJoinQueryTerm Limit_Opt ')'
        { PS_REWRITE($2, $1, @2); PS_REWRITE($6, $5, @6); PS_MAKE(PS_NT_UNION, $1, $5); }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL '(' NonJoinQueryTerm Limit_Opt ')'
        { PS_REWRITE($2, $1, @2); PS_REWRITE($7, $6, @7); PS_MAKE(PS_NT_UNION_ALL, $1, $6); }
    | DirectSelectStmt Limit_Opt T_EXCEPT '(' NonJoinQueryTerm Limit_Opt ')'
        { PS_REWRITE($2, $1, @2); PS_REWRITE($6, $5, @6); PS_MAKE(PS_NT_EXCEPT, $1, $5); }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL '(' NonJoinQueryTerm Limit_Opt ')'
        { PS_REWRITE($2, $1, @2); PS_REWRITE($7, $6, @7); PS_MAKE(PS_NT_EXCEPT_ALL, $1, $6); }
    ;

NonJoinQueryTerm
    : NonJoinQueryPrimary
    ;

NonJoinQueryPrimary
    : SimpleTable
    ;

SimpleTable
    : QuerySpecification
    | TableValueConstructor
    ;

TableValueConstructor
    : T_VALUES TableValueConstructorList { $$ = $2; }
    ;

TableValueConstructorList
    : RowValueConstructor { PS_MAKE(PS_NT_TABLE_VALUE_LIST, $1); }
    | TableValueConstructorList ',' RowValueConstructor { PS_APPEND($1, $3); }
    ;

SubQuery
    : '(' QueryExpression ')' { $$ = $2; }
    | '(' QuerySpecification OrderBy Limit_Opt ')'
        { PS_MAKE(PS_NT_SORTED_SELECT_STATEMENT, $2, $3); PS_REWRITE($4, $2, @4); }
    | '(' QuerySpecification Limit ')' { PS_REWRITE($3, $2, @3); $$ = $2; }
    ;

/* Data manipulation, catalog setting and procedure calls. */

DeleteStmtSearched
    : T_DELETE T_FROM TableName WhereSearchCond_Opt { PS_MAKE(PS_NT_DELETE_STATEMENT_SEARCHED, $3, $4); }
    ;

InsertStmt
    : T_INSERT T_INTO TableName InsertList { PS_MAKE(PS_NT_INSERT_STATEMENT, $3, $4); }
    ;

InsertList
    : T_DEFAULT T_VALUES { PS_LEAF(PS_FLAG(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT)); }
    | QueryExpression { PS_MAKE(PS_NT_INSERT_LIST, PS_NULL, $1); }
    | '(' QueryExpression ')' { PS_MAKE(PS_NT_INSERT_LIST, PS_NULL, $2); }
    | '(' ColumnNameList ')' QueryExpression { PS_MAKE(PS_NT_INSERT_LIST, $2, $4); }
    ;

UpdateStmtSearched
    : T_UPDATE TableName T_SET SetClauseList WhereSearchCond_Opt { PS_MAKE(PS_NT_UPDATE_STATEMENT_SEARCHED, $2, $4, $5); }
    ;

SetClauseList
    : SetClause { PS_MAKE(PS_NT_SET_CLAUSE_LIST, $1); }
    | SetClauseList ',' SetClause { PS_APPEND($1, $3); }
    ;

SetClause
    : ColumnName T_EQ UpdateSource { PS_MAKE(PS_NT_EQUALS_OP, $1, $3); }
    ;

UpdateSource
    : Expression
    | T_DEFAULT { PS_LEAF(PS_FLAG(PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT)); }
    ;

SetStmt
    : T_SET T_CATALOG ValueSpecification { PS_MAKE(PS_NT_SET_CATALOG, $3); }
    | T_SET T_SCHEMA ValueSpecification { PS_MAKE(PS_NT_SET_SCHEMA, $3); }
    ;

ProcedureStmt
    : StdVendorBegin ProcedureCall StdVendorEnd { $$ = $2; }
    | '{' ProcedureCall '}' { $$ = $2; }
    ;

ProcedureCall
    : ProcedureRetVal T_CALL ProcedureName { PS_MAKE(PS_NT_PROCEDURE_CALL, $1, $3); }
    | T_CALL ProcedureName { PS_MAKE(PS_NT_PROCEDURE_CALL, PS_NULL, $2); }
    ;

ProcedureRetVal
    : DynamicParameter T_EQ
    ;

ProcedureName
    : QualifiedProcedureName ProcedureParams_Opt { PS_MAKE(PS_NT_PROCEDURE, $1, $2); }
    ;

QualifiedProcedureName
    : Identifier '.' Identifier '.' Identifier
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxSchemaNameLen(Text($3));
            PS_LIMITS->CheckMaxProcedureNameLen(Text($5));
            PS_MAKE(PS_NT_PROCEDURE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_IDENT($1), PS_IDENT($3)}), PS_IDENT($5));
        }
    | Identifier '.' Identifier
        {
            PS_LIMITS->CheckMaxSchemaNameLen(Text($1));
            PS_LIMITS->CheckMaxProcedureNameLen(Text($3));
            PS_MAKE(PS_NT_PROCEDURE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_NULL, PS_IDENT($1)}), PS_IDENT($3));
        }
    | Identifier '.' '.' Identifier
        {
            PS_LIMITS->CheckMaxCatalogNameLen(Text($1));
            PS_LIMITS->CheckMaxProcedureNameLen(Text($4));
            PS_MAKE(PS_NT_PROCEDURE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_IDENT($1), PS_NULL}), PS_IDENT($4));
        }
    | Identifier
        {
            PS_LIMITS->CheckMaxProcedureNameLen(Text($1));
            PS_MAKE(PS_NT_PROCEDURE_NAME, Make(builder, PS_NT_SCHEMA_NAME, {PS_NULL, PS_NULL}), PS_IDENT($1));
        }
    ;

ProcedureParams_Opt
    : ProcedureParamList ')'
    | '(' ')' { PS_MAKE(PS_NT_PARAMETER_LIST); }
    | Empty
    ;

ProcedureParamList
    : '(' Expression { PS_MAKE(PS_NT_PARAMETER_LIST, $2); }
    | '(' { PS_MAKE(PS_NT_PARAMETER_LIST, builder->BuildDefaultParameterNode()); }
    | ProcedureParamList ',' Expression { PS_APPEND($1, $3); }
    | ProcedureParamList ',' { PS_APPEND($1, builder->BuildDefaultParameterNode()); }
    ;

/* Data definition and privileges. */

CreateTableStmt
    : T_CREATE T_TABLE TableName '(' ColumnDefinitionList ',' TableConstraintDefinitionList ')'
        { PS_MAKE(PS_NT_CREATE_TABLE_STATEMENT, $3, $5, $7); }
    | T_CREATE T_TABLE TableName '(' ColumnDefinitionList Empty ')'
        { PS_MAKE(PS_NT_CREATE_TABLE_STATEMENT, $3, $5, $6); }
    ;

ColumnDefinitionList
    : ColumnDefinition { PS_MAKE(PS_NT_COLUMN_DEFINITION_LIST, $1); }
    | ColumnDefinitionList ',' ColumnDefinition { PS_APPEND($1, $3); }
    ;

ColumnDefinition
    : ColumnName DataType ColumnConstraintDefinition_Opt { PS_MAKE(PS_NT_COLUMN_DEFINITION, $1, $2, $3); }
    ;

DataType
    : IntervalType Empty { PS_APPEND($1, $2); }
    | Identifier Empty { PS_MAKE(PS_NT_DATA_TYPE, PS_IDENT($1), $2); }
    | Identifier '(' DataTypeAttributeList ')' { PS_MAKE(PS_NT_DATA_TYPE, PS_IDENT($1), $3); }
    ;

DataTypeAttributeList
    : DataTypeAttributeValue { PS_MAKE(PS_NT_DATA_TYPE_ATTRIBUTE_LIST, $1); }
    | DataTypeAttributeList ',' DataTypeAttributeValue { PS_APPEND($1, $3); }
    ;

DataTypeAttributeValue
    : Identifier { PS_LEAF(PS_IDENT($1)); }
    | Literal
    ;

ColumnConstraintDefinition_Opt
    : T_NOT T_NULL { PS_MAKE(PS_NT_COLUMN_CONSTRAINT_DEFINITION, PS_FLAG(PS_NT_NOT_NULL, PS_FLAG_NOTNULL)); }
    | T_NULL { PS_MAKE(PS_NT_COLUMN_CONSTRAINT_DEFINITION, PS_FLAG(PS_NT_NOT_NULL, PS_FLAG_NULL)); }
    | Empty
    ;

TableConstraintDefinitionList
    : TableConstraintDefinition { PS_MAKE(PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST, $1); }
    | TableConstraintDefinitionList ',' TableConstraintDefinition { PS_APPEND($1, $3); }
    ;

TableConstraintDefinition
    : UniqueSpecification '(' ColumnNameList ')' { PS_MAKE(PS_NT_TABLE_CONSTRAINT_DEFINITION, $1, $3); }
    ;

UniqueSpecification
    : T_UNIQUE { PS_LEAF(PS_FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_UNIQUE)); }
    | T_PRIMARY T_KEY { PS_LEAF(PS_FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_PRIMARY_KEY)); }
    ;

CreateViewStmt
    : T_CREATE T_VIEW TableName Empty T_AS QuerySpecification { PS_MAKE(PS_NT_CREATE_VIEW_STATEMENT, $3, $4, $6); }
    | T_CREATE T_VIEW TableName '(' ColumnNameList ')' T_AS QuerySpecification
        { PS_MAKE(PS_NT_CREATE_VIEW_STATEMENT, $3, $5, $8); }
    ;

CreateIndexStmt
    : T_CREATE Unique_Opt Index_Type_Opt T_INDEX Identifier T_ON TableName '(' OrderColumnList ')'
        { PS_MAKE(PS_NT_CREATE_INDEX_STATEMENT, $2, $3, PS_IDENT($5), $7, $9); }
    ;

Unique_Opt
    : T_UNIQUE { PS_LEAF(PS_FLAG(PS_NT_UNIQUE, PS_FLAG_UNIQUE)); }
    | Empty
    ;

Index_Type_Opt
    : Identifier { PS_LEAF(PS_IDENT($1)); }
    | Empty
    ;

OrderColumnList
    : OrderColumn { PS_MAKE(PS_NT_ORDER_COLUMN_LIST, $1); }
    | OrderColumnList ',' OrderColumn { PS_APPEND($1, $3); }
    ;

OrderColumn
    : Identifier OrderingSpecification_Opt { PS_MAKE(PS_NT_ORDER_COLUMN, PS_IDENT($1), $2); }
    ;

DropTableStmt
    : T_DROP T_TABLE TableName { PS_MAKE(PS_NT_DROP_TABLE_STATEMENT, $3); }
    ;

DropViewStmt
    : T_DROP T_VIEW TableName DropBehavior { PS_MAKE(PS_NT_DROP_VIEW_STATEMENT, $3, $4); }
    ;

DropIndexStmt
    : T_DROP T_INDEX Identifier T_ON TableName { PS_MAKE(PS_NT_DROP_INDEX_STATEMENT, PS_IDENT($3), $5); }
    ;

DropBehavior
    : T_CASCADE { PS_LEAF(PS_FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_CASCADE)); }
    | T_RESTRICT { PS_LEAF(PS_FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_RESTRICT)); }
    ;

AlterTableStmt
    : T_ALTER T_TABLE TableName AddColumnDefinition { PS_MAKE(PS_NT_ALTER_TABLE_STATEMENT, $3, $4); }
    ;

AddColumnDefinition
    : T_ADD ColumnDefinition { PS_MAKE(PS_NT_ADD_COLUMN_DEFINITION, $2); }
    | T_ADD T_COLUMN ColumnDefinition { PS_MAKE(PS_NT_ADD_COLUMN_DEFINITION, $3); }
    ;

IntervalType
    : T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_YEAR, $3, nullptr)); }
    | T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_YEAR_TO_MONTH, $3, nullptr)); }
    | T_INTERVAL T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_MONTH, $3, nullptr)); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_DAY, $3, nullptr)); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_DAY_TO_HOUR, $3, nullptr)); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_DAY_TO_MINUTE, $3, nullptr)); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_DAY_TO_SECOND, $3, $6)); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_HOUR, $3, nullptr)); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_HOUR_TO_MINUTE, $3, nullptr)); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_HOUR_TO_SECOND, $3, $6)); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_MINUTE, $3, nullptr)); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_MINUTE_TO_SECOND, $3, $6)); }
    | T_INTERVAL T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_SECOND, $3, nullptr)); }
    | T_INTERVAL T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        { PS_LEAF(builder->BuildIntervalDataTypeNode(PS_INTERVAL_SECOND, $3->GetChild(0), $3->GetChild(1))); }
    ;

GrantStmt
    : T_GRANT Privileges T_ON ObjectName T_TO GranteeList WithGrantOption_Opt
        { PS_MAKE(PS_NT_GRANT_STATEMENT, $2, $4, $6); }
    ;

RevokeStmt
    : T_REVOKE GrantOptionFor_Opt Privileges T_ON ObjectName T_FROM GranteeList DropBehavior
        { PS_MAKE(PS_NT_REVOKE_STATEMENT, $3, $5, $7, $8); }
    ;

WithGrantOption_Opt
    : T_WITH T_GRANT T_OPTION { $$ = nullptr; }
    | %empty { $$ = nullptr; }
    ;

GrantOptionFor_Opt
    : T_GRANT T_OPTION T_FOR { $$ = nullptr; }
    | %empty { $$ = nullptr; }
    ;

Privileges
    : T_ALL T_PRIVILEGES { PS_LEAF(PS_FLAG(PS_NT_PRIVILEGES, PS_FLAG_ALL_PRIVILEGES)); }
    | ActionList
    ;

ActionList
    : Action { PS_MAKE(PS_NT_ACTION_LIST, $1); }
    | ActionList ',' Action { PS_APPEND($1, $3); }
    ;

Action
    : T_SELECT { PS_LEAF(PS_FLAG(PS_NT_ACTION_TYPE, PS_FLAG_SELECT)); }
    | T_DELETE { PS_LEAF(PS_FLAG(PS_NT_ACTION_TYPE, PS_FLAG_DELETE)); }
    | T_INSERT PrivilegeColumnList_Opt { PS_MAKE(PS_NT_INSERT_ACTION, $2); }
    | T_UPDATE PrivilegeColumnList_Opt { PS_MAKE(PS_NT_UPDATE_ACTION, $2); }
    | T_REFERENCES PrivilegeColumnList_Opt { PS_MAKE(PS_NT_REFERENCES_ACTION, $2); }
    | T_USAGE { PS_LEAF(PS_FLAG(PS_NT_ACTION_TYPE, PS_FLAG_USAGE)); }
    ;

PrivilegeColumnList_Opt
    : '(' ColumnNameList ')' { $$ = $2; }
    | Empty
    ;

ObjectName
    : TableName
    | T_TABLE TableName { $$ = $2; }
    ;

GranteeList
    : Grantee { PS_MAKE(PS_NT_GRANTEE_LIST, $1); }
    | GranteeList ',' Grantee { PS_APPEND($1, $3); }
    ;

Grantee
    : T_PUBLIC { PS_LEAF(PS_FLAG(PS_NT_GRANTEE, PS_FLAG_PUBLIC)); }
    | AuthorizationIdentifier { PS_MAKE(PS_NT_GRANTEE, $1); }
    ;

AuthorizationIdentifier
    : Identifier { PS_LEAF(PS_IDENT($1)); }
    ;

%%

void yyerror(YYLTYPE* location, PSParseTreeBuilder* builder, const char* message)
{
    builder->SetErrorMessageAndPosition(Orvex::Support::ErrorException::AsciiKey(message), location->last_column);
}
