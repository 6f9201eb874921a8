/*
 * Turns a statement's text into an executor and answers the engine's requests for tables and
 * metadata over the connection's client. Prepare hands the text to the base class, and OpenTable
 * looks a table up on the server when the engine asks for one. The two share m_hasServerFailed:
 * OpenTable raises it before it rethrows, and Prepare reads it to tell a failed server call from a
 * text the engine could not take. The text helpers change prefixes only outside quotes and
 * comments, where the same words would be data or part of another name.
 */
#include "ImpalaODBC/ImpalaDataEngine.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IStatement.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaConnection.h"
#include "ImpalaODBC/ImpalaDSIExtQueryExecutor.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaMetadataHelper.h"
#include "ImpalaODBC/ImpalaNativeQueryExecutor.h"
#include "ImpalaODBC/ImpalaPlaceholderTable.h"
#include "ImpalaODBC/ImpalaTypeInfoMetadataSource.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <vector>

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaDataEngine";

// The leading space is part of the match, so only a name that follows a space is taken, and the
// format puts the space back: " impala.default.t" becomes " "impala"."default".t", while
// "(impala.default.t" stays. $1 and $2 keep the letter case of the text.
const char* const QUOTE_PREFIX_EXPRESSION = " ([Ii][Mm][Pp][Aa][Ll][Aa])\\.([Dd][Ee][Ff][Aa][Uu][Ll][Tt])\\.";
const char* const QUOTE_PREFIX_FORMAT = " \"$1\"\\.\"$2\"\\.";
// Takes the bare and the double-quoted spelling, each with its dot: " impala.default.t" and "
// "Impala".default.t" both become " default.t".
const char* const CATALOG_PREFIX_EXPRESSION =
    " ([Ii][Mm][Pp][Aa][Ll][Aa]\\.|\"[Ii][Mm][Pp][Aa][Ll][Aa]\"\\.)";
const char* const CATALOG_PREFIX_FORMAT = " ";

// The cast is unchecked, so the statement's parent must really be an ImpalaConnection.
ImpalaConnection& ConnectionOf(DSI::IStatement* in_statement)
{
    return *static_cast<ImpalaConnection*>(in_statement->GetParentConnection());
}

// Marks every byte inside a string literal, a quoted identifier (double quotes or backticks)
// or a comment, delimiters included. A backslash escapes the next byte inside quotes, as the
// server reads it; a doubled quote closes and reopens, which marks the same bytes.
std::vector<bool> ProtectedBytes(const std::string& in_text)
{
    std::vector<bool> marks(in_text.size(), false);
    std::size_t at = 0;
    // At the top of each round the position is outside all protected text, so a quote or comment
    // sign found here opens a new stretch.
    while (at < in_text.size())
    {
        const char c = in_text[at];
        std::size_t end = at;
        if (('\'' == c) || ('"' == c) || ('`' == c))
        {
            end = at + 1;
            while ((end < in_text.size()) && (c != in_text[end]))
            {
                end += ('\\' == in_text[end]) ? 2 : 1;
            }
            end = std::min(end + 1, in_text.size());
        }
        else if (('-' == c) && (at + 1 < in_text.size()) && ('-' == in_text[at + 1]))
        {
            end = in_text.find('\n', at);
            end = (std::string::npos == end) ? in_text.size() : end;
        }
        else if (('/' == c) && (at + 1 < in_text.size()) && ('*' == in_text[at + 1]))
        {
            end = in_text.find("*/", at + 2);
            end = (std::string::npos == end) ? in_text.size() : end + 2;
        }
        else
        {
            ++at;
            continue;
        }
        std::fill(marks.begin() + static_cast<std::ptrdiff_t>(at), marks.begin() + static_cast<std::ptrdiff_t>(end),
            true);
        at = end;
    }
    return marks;
}

// Replaces every match of the expression that begins outside literals, quoted identifiers and
// comments; matches that begin inside them are left as they stand.
std::string ReplaceOutsideQuotes(const std::string& in_text, const char* in_expression, const char* in_format)
{
    const boost::regex expression(in_expression);
    const std::vector<bool> marks = ProtectedBytes(in_text);
    std::string out;
    out.reserve(in_text.size());
    std::string::const_iterator copyFrom = in_text.begin();
    for (boost::sregex_iterator match(in_text.begin(), in_text.end(), expression), end; match != end; ++match)
    {
        // Only the first byte of a match is tested, and both expressions begin with a space. A
        // quoted "Impala". after an open space is therefore still replaced, although its own bytes
        // are marked.
        if (marks[static_cast<std::size_t>(match->position())])
        {
            // copyFrom stays where it is, so the skipped match is copied unchanged with the next
            // append.
            continue;
        }
        out.append(copyFrom, (*match)[0].first);
        out += match->format(in_format);
        copyFrom = (*match)[0].second;
    }
    // The rest behind the last replaced match, or the whole text when nothing was replaced.
    out.append(copyFrom, in_text.cend());
    return out;
}

} // namespace

ImpalaDataEngine::ImpalaDataEngine(DSI::IStatement* in_statement) :
    SQLEngine::DSIExtSqlDataEngine(in_statement, true),
    m_client(*ConnectionOf(in_statement).GetClient()),
    m_settings(ConnectionOf(in_statement).GetSettings()),
    m_hasServerFailed(false)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaDataEngine");
    // Asks for a new schema list, so a metadata helper made later does not list schemas from an
    // outdated cache.
    m_client.RequestSchemaRefresh();
}

ImpalaDataEngine::~ImpalaDataEngine() = default;

std::string ImpalaDataEngine::QuotePrefix(const std::string& in_text)
{
    return ReplaceOutsideQuotes(in_text, QUOTE_PREFIX_EXPRESSION, QUOTE_PREFIX_FORMAT);
}

std::string ImpalaDataEngine::RemoveCatalogPrefix(const std::string& in_text)
{
    return ReplaceOutsideQuotes(in_text, CATALOG_PREFIX_EXPRESSION, CATALOG_PREFIX_FORMAT);
}

DSI::IQueryExecutor* ImpalaDataEngine::Prepare(const Support::orvex_wstring& in_sqlQuery)
{
    const std::string text = in_sqlQuery.GetAsUTF8();
    // The engine never sees the text on this path: no prefix is rewritten and there is no second
    // attempt.
    if (m_settings.m_useNativeQuery)
    {
        return new ImpalaNativeQueryExecutor(GetLog(), m_client, text);
    }
    // Cleared for each call, since a failure left from an earlier Prepare would turn the engine's
    // next rejection into an error for the caller.
    m_hasServerFailed = false;
    try
    {
        return SQLEngine::DSIExtSqlDataEngine::Prepare(in_sqlQuery);
    }
    catch (const Support::ErrorException&)
    {
        if (m_hasServerFailed)
        {
            throw;
        }
    }
    // The second attempt is made even when there was no prefix to quote and the text is the same
    // as before.
    const std::string rewritten = QuotePrefix(text);
    // The texts and the engine's message about them can carry personal data: not at INFO.
    Support::ILogger* log = GetLog();
    const bool isDebug = log->GetLogLevel() >= Support::LOG_DEBUG;
    if (isDebug)
    {
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare", "Trying to parse query: %s", rewritten.c_str());
    }
    try
    {
        // The flag needs no second reset: this point is reached only while it is still false.
        return SQLEngine::DSIExtSqlDataEngine::Prepare(FromUTF8(rewritten));
    }
    catch (const Support::ErrorException& e)
    {
        if (m_hasServerFailed)
        {
            throw;
        }
        if (isDebug)
        {
            Support::ErrorException error(e);
            const std::string message = error.GetMessageText(m_statement->GetMessageSource(), "en-US")
                                            .GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding);
            log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare", "%s", message.c_str());
        }
    }
    // Built from the original text, not from the quoted one, so the double quotes added for the
    // second attempt do not reach the server: impala.default.t goes out as default.t.
    return new ImpalaNativeQueryExecutor(GetLog(), m_client, RemoveCatalogPrefix(text));
}

DSI::DSIMetadataSource* ImpalaDataEngine::MakeNewMetadataTable(
    DSI::DSIMetadataTableID in_tableId,
    const DSI::DSIMetadataRestrictionMap& in_restrictions,
    const Support::orvex_wstring&,
    const Support::orvex_wstring&,
    bool)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "MakeNewMetadataTable");
    // Only the type list is the driver's own; the engine answers every other catalog call
    // over the metadata helper.
    if (DSI::DSI_TYPE_INFO_METADATA != in_tableId)
    {
        return nullptr;
    }
    return new ImpalaTypeInfoMetadataSource(m_client, m_settings, in_restrictions, *GetLog(), IsODBCVersion3());
}

Support::AutoPtr<SQLEngine::DSIExtMetadataHelper> ImpalaDataEngine::CreateMetadataHelper()
{
    // The helper reads the schema list and the first schema's tables while it is constructed, so
    // server calls can already happen here.
    return Support::AutoPtr<SQLEngine::DSIExtMetadataHelper>(new ImpalaMetadataHelper(m_client));
}

Support::SharedPtr<SQLEngine::DSIExtResultSet> ImpalaDataEngine::OpenTable(const Support::orvex_wstring& in_catalog,
    const Support::orvex_wstring& in_schema, const Support::orvex_wstring& in_table, SQLEngine::DSIExtTableOpenType)
{
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    bool hasTable = false;
    try
    {
        // The engine names an unqualified table's schema as empty: that is the session's
        // current schema, which the client uses for a null name.
        const Support::orvex_wstring schema = in_schema.IsEmpty() ? Support::orvex_wstring() : in_schema;
        hasTable = m_client.HasTable(in_catalog, schema, in_table, columns.Get());
    }
    catch (...)
    {
        // Set for whatever was thrown, so that Prepare passes an error on instead of trying
        // another text.
        m_hasServerFailed = true;
        throw;
    }
    if (!hasTable)
    {
        // A missing table is not a server failure: the flag stays false, and if the engine then
        // rejects the statement, Prepare goes on to its next text.
        return Support::SharedPtr<SQLEngine::DSIExtResultSet>();
    }
    // Detach hands the columns to the placeholder table; on the earlier exits the AutoPtr still
    // owns and frees them.
    return Support::SharedPtr<SQLEngine::DSIExtResultSet>(
        new ImpalaPlaceholderTable(m_client, columns.Detach()));
}

DSI::IQueryExecutor* ImpalaDataEngine::CreateQueryExecutor(
    Support::AutoPtr<SQLEngine::AEStatements> in_statements)
{
    // The executor takes the statements over but only refers to the client, which must outlive it.
    return new ImpalaDSIExtQueryExecutor(std::move(in_statements), GetContext(), GetLog(), m_client);
}

} // namespace ImpalaODBC
} // namespace Orvex
