/*
 * Decides IN over a list of value expressions by reading the value once and then the elements one
 * at a time into a single right-hand request. The constructor binds the functor to both requests,
 * so Evaluate only has to refill them before each call. NULLs are handled here and do not reach
 * the functor.
 */
#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* ERROR_PATH = "ETree/Boolean/ETInVLPredicate";
constexpr int MISSING_FUNCTOR_LINE = 38;
} // namespace

ETInVLPredicate::ETInVLPredicate(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETValueList> list, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor)
    : ETBinaryExprT(std::move(left), std::move(list)), m_leftRequest(type, true), m_rightRequest(type, true),
      m_functor(std::move(functor))
{
    if (m_functor.IsNull())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(ERROR_PATH, MISSING_FUNCTOR_LINE));
    }
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMaxSize(-1);
    // The functor works on these two members in place. It is declared after them, so it is
    // destroyed before the requests it was given.
    m_functor->SetLeftData(&m_leftRequest);
    m_functor->SetRightData(&m_rightRequest);
}

void ETInVLPredicate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitInVLPredicate(this);
}

void ETInVLPredicate::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

bool ETInVLPredicate::IsOpen()
{
    return GetLeft()->IsOpen();
}

void ETInVLPredicate::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
}

void ETInVLPredicate::Open()
{
    GetLeft()->Open();
    GetRight()->Open();
}

ETBoolean ETInVLPredicate::Evaluate()
{
    Support::SqlData* left = m_leftRequest.GetSqlData();
    Support::SqlData* right = m_rightRequest.GetSqlData();
    for (Support::SqlData* data : {left, right})
    {
        data->SetNull(false);
        data->SetLength(0);
    }
    GetLeft()->RetrieveData(m_leftRequest);

    ETValueList* list = GetRight();
    const unsigned int count = list->GetChildCount();
    ETBoolean result = ET_FALSE;
    for (unsigned int index = 0; index < count; ++index)
    {
        // The holder is shared by all elements, so a NULL element's flag must not carry over to
        // the next one.
        right->SetNull(false);
        list->RetrieveData(static_cast<unsigned short>(index), m_rightRequest);
        if (left->IsNull() || right->IsNull())
        {
            // The loop goes on, since a later match still wins: 3 IN (NULL, 3) is TRUE, while 3 IN
            // (NULL, 4) stays UNKNOWN.
            result = ET_UNKNOWN;
        }
        else if (ET_TRUE == m_functor->Evaluate())
        {
            return ET_TRUE;
        }
    }
    // Still FALSE for an empty list, even when the value is NULL, because the NULL test sits
    // inside the loop.
    return result;
}

} // namespace SQLEngine
} // namespace Orvex
