/*
 * Evaluates LIKE by reading value, pattern and optional escape into one request each and passing
 * them as terminated strings to the pattern matcher. Initialize sets up the requests and keeps
 * pointers to their holders, which the later steps use directly. Evaluate clears the holders,
 * checks the escape, settles the empty and NULL cases, and only then picks the narrow or wide
 * match. The order of these checks decides the answer when several of them apply.
 */
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"

#include "DSI/DSIPatternUtilities.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <string>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr short ESCAPE_SQL_TYPE = 1;  // SQL_CHAR

// The holder's bytes as a terminated narrow string, reusing the string's storage; the match
// ends at the first zero byte.
const char* AsNarrow(Support::SqlData& data, std::string& text)
{
    // The buffer is not touched for a zero length, so an empty value needs no valid pointer.
    const unsigned int length = data.GetLength();
    text.assign((0 == length) ? "" : static_cast<const char*>(data.GetBuffer()), length);
    return text.c_str();
}

// The holder's value decoded in its type's encoding, as the platform's wide characters.
std::wstring AsWide(Support::SqlData& data)
{
    return Support::orvex_wstring(static_cast<const unsigned char*>(data.GetBuffer()),
        static_cast<int>(data.GetLength()), data.GetMetadata()->GetEncoding())
        .GetAsPlatformWString();
}

bool IsNullOrEmpty(const Support::SqlData& data)
{
    return data.IsNull() || (0 == data.GetLength());
}
} // namespace

ETLikePredicate::ETLikePredicate(Support::SqlTypeMetadata* type, bool emptyStringIsNull,
    Support::SharedPtr<ETValueExpr> value, Support::SharedPtr<ETValueExpr> pattern,
    Support::SharedPtr<ETValueExpr> escape)
    : ETBinaryExprT(std::move(value), std::move(pattern)), m_escape(std::move(escape)),
      m_valueRequest(type, true), m_patternRequest(type, true), m_isWide(type->IsWideCharacterType()),
      m_isEmptyStringNull(emptyStringIsNull)
{
    Initialize(type);
}

void ETLikePredicate::Initialize(Support::SqlTypeMetadata* type)
{
    m_valueRequest.SetMaxSize(-1);
    m_patternRequest.SetMaxSize(-1);
    m_valueData = m_valueRequest.GetSqlData();
    m_patternData = m_patternRequest.GetSqlData();
    if (!m_escape.IsNull())
    {
        // The escape is read as CHAR even when value and pattern are wide, which lets Evaluate
        // test its length in bytes. Without an escape both m_escapeRequest and m_escapeData stay
        // null, and the later steps test the pointer for that.
        m_escapeRequest.Attach(new ETDataRequest(ESCAPE_SQL_TYPE, type->IsUnsigned()));
        m_escapeRequest->SetMaxSize(-1);
        m_escapeData = m_escapeRequest->GetSqlData();
    }
}

void ETLikePredicate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitLikePredicate(this);
}

void ETLikePredicate::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
    if (!m_escape.IsNull())
    {
        m_escape->Close();
    }
}

bool ETLikePredicate::IsOpen()
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen() && (m_escape.IsNull() || m_escape->IsOpen());
}

void ETLikePredicate::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
    if (!m_escape.IsNull())
    {
        m_escape->Reset();
    }
}

void ETLikePredicate::Open()
{
    GetLeft()->Open();
    GetRight()->Open();
    if (!m_escape.IsNull())
    {
        m_escape->Open();
    }
}

ETBoolean ETLikePredicate::Evaluate()
{
    ResetCache();
    GetLeft()->RetrieveData(m_valueRequest);
    GetRight()->RetrieveData(m_patternRequest);
    if (!m_escape.IsNull())
    {
        m_escape->RetrieveData(*m_escapeRequest);
        if (m_escapeData->IsNull())
        {
            return ET_UNKNOWN;
        }
        // An empty escape (length 0) and a two-character one such as '!!' (length 2) both raise
        // the error. The check runs before value and pattern are tested for NULL.
        if (1 != m_escapeData->GetLength())
        {
            throw SESqlErrorException(SESqlError(InvalidEscapeChar),
                {Support::orvex_wstring(static_cast<const unsigned char*>(m_escapeData->GetBuffer()),
                    static_cast<int>(m_escapeData->GetLength()), m_escapeData->GetMetadata()->GetEncoding())});
        }
    }
    // This has to precede the NULL check: with the setting on, NULL LIKE NULL is TRUE here but
    // would be UNKNOWN below.
    if (DoEmptyStringCheck())
    {
        return ET_TRUE;
    }
    if (!DoNullCheck())
    {
        return ET_UNKNOWN;
    }
    return m_isWide ? DoWCharLikeCompare() : DoCharLikeCompare();
}

void ETLikePredicate::ResetCache()
{
    // The flags and lengths of the previous row are cleared so that they cannot be taken for this
    // row's.
    m_valueData->SetNull(false);
    m_valueData->SetLength(0);
    m_patternData->SetNull(false);
    m_patternData->SetLength(0);
    if (nullptr != m_escapeData)
    {
        m_escapeData->SetNull(false);
        m_escapeData->SetLength(0);
    }
}

bool ETLikePredicate::DoEmptyStringCheck() const
{
    // Both sides must be NULL or empty. With 'a' LIKE '' the test fails, and the non-NULL empty
    // pattern goes on to the matcher.
    return m_isEmptyStringNull && IsNullOrEmpty(*m_valueData) && IsNullOrEmpty(*m_patternData);
}

bool ETLikePredicate::DoNullCheck() const
{
    return !m_valueData->IsNull() && !m_patternData->IsNull();
}

ETBoolean ETLikePredicate::DoCharLikeCompare()
{
    const char* escape = (nullptr == m_escapeData) ? nullptr : AsNarrow(*m_escapeData, m_escapeText);
    // Each operand has its own string because all three pointers must stay valid during the call;
    // a shared one would be overwritten by the next conversion.
    const bool isMatch = DSI::DSIPatternUtilities::LikeCompare(
        AsNarrow(*m_valueData, m_valueText), AsNarrow(*m_patternData, m_patternText), escape);
    return isMatch ? ET_TRUE : ET_FALSE;
}

ETBoolean ETLikePredicate::DoWCharLikeCompare() const
{
    const std::wstring value = AsWide(*m_valueData);
    const std::wstring pattern = AsWide(*m_patternData);
    // The escape is decoded with its own CHAR encoding, not the value's, and so reaches the
    // matcher as wide text like the other two.
    const std::wstring escape = (nullptr == m_escapeData) ? std::wstring() : AsWide(*m_escapeData);
    // A null pointer, not an empty string, stands for the absence of an ESCAPE clause.
    const bool isMatch = DSI::DSIPatternUtilities::LikeCompare(
        value.c_str(), pattern.c_str(), (nullptr == m_escapeData) ? nullptr : escape.c_str());
    return isMatch ? ET_TRUE : ET_FALSE;
}

} // namespace SQLEngine
} // namespace Orvex
