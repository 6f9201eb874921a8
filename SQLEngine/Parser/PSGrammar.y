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
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "Support/ErrorException.h"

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

// Abandon the parse when a node could not be made.
#define PS_CHECK(node) \
    do { if (nullptr == (node)) { YYABORT; } } while (false)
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

%type <m_node> ExecStmt Empty ValueItemList ValueItem

%initial-action { builder->GetLimitChecker()->Reset(); }

%%

TopLevel
    : ExecStmt { builder->SetRoot($1); }
    ;

/* Until the query grammar is written, a statement is SELECT over a list of
   parameters, identifiers and unsigned integers. */
ExecStmt
    : T_SELECT ValueItemList
        { $$ = builder->BuildNonTerminalNodeAndAdd(PS_NT_SELECT_STATEMENT, $2); PS_CHECK($$); }
    ;

ValueItemList
    : ValueItem
        { $$ = builder->BuildNonTerminalNodeAndAdd(PS_NT_SELECT_LIST, $1); PS_CHECK($$); }
    | ValueItemList ',' ValueItem
        { $$ = $1->AddChild($3); }
    ;

ValueItem
    : '?' { $$ = builder->BuildParameterNode(); PS_CHECK($$); }
    | T_IDENTIFIER { $$ = builder->BuildIdentifierNode($1); PS_CHECK($$); }
    | T_USINT_LIT { $$ = builder->BuildLiteralNode($1, PS_LITERAL_USINT); PS_CHECK($$); }
    | '(' Empty ')' { $$ = $2; }
    ;

Empty
    : %empty { $$ = builder->BuildNullNode(); PS_CHECK($$); }
    ;

%%

void yyerror(YYLTYPE* location, PSParseTreeBuilder* builder, const char* message)
{
    builder->SetErrorMessageAndPosition(Orvex::Support::ErrorException::AsciiKey(message), location->last_column);
}
