/*
 * Keeps the per-set results of an execution in the application's status array and translates
 * between the ODBC codes and the DSI codes in both directions. Nothing is cached: each read or
 * write fetches the array pointer from the IPD header again, and without an array there is no
 * state at all. Set numbers are 1-based and run up to the count given at construction.
 */
#include "ODBC/Parameters/ParameterSetStatusSet.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "Support/InternalErrorHelpers.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIParamSetStatus;

namespace
{
[[noreturn]] void ThrowInvalidStatus()
{
    throw Orvex::DSI::CallbackException(
        Orvex::Support::ODBC_COMPONENT_ID, Orvex::Support::orvex_wstring(L"InvalidExecStatusCode"));
}
}

ParameterSetStatusSet::ParameterSetStatusSet(std::uint32_t count, ImplParamDescriptor* ipd) : m_count(count), m_ipd(ipd)
{
}

DSIParamSetStatus ParameterSetStatusSet::GetStatus(std::uint32_t setNumber)
{
    const SQLUSMALLINT* statuses = m_ipd->GetHeader().GetArrayStatusPtr();
    if (nullptr == statuses)
    {
        return DSI::DSI_PARAM_ERROR;
    }
    // The check follows the null test, so without an array any set number is accepted. Set 1 is
    // element 0 of the array.
    CheckSetNumber(setNumber);
    switch (statuses[setNumber - 1])
    {
        case SQL_PARAM_SUCCESS:
            return DSI::DSI_PARAM_SUCCESS;
        case SQL_PARAM_SUCCESS_WITH_INFO:
            return DSI::DSI_PARAM_SUCCESS_WITH_INFO;
        case SQL_PARAM_UNUSED:
            return DSI::DSI_PARAM_UNUSED;
        case SQL_PARAM_DIAG_UNAVAILABLE:
            return DSI::DSI_PARAM_DIAG_UNAVAILABLE;
        case SQL_PARAM_ERROR:
            return DSI::DSI_PARAM_ERROR;
        default:
            // A code outside the cases above, such as one the application wrote itself, throws
            // instead of being mapped.
            ThrowInvalidStatus();
    }
}

void ParameterSetStatusSet::SetStatus(std::uint32_t setNumber, DSIParamSetStatus status)
{
    SQLUSMALLINT* statuses = m_ipd->GetHeader().GetArrayStatusPtr();
    if (nullptr == statuses)
    {
        return;
    }
    CheckSetNumber(setNumber);
    SQLUSMALLINT& value = statuses[setNumber - 1];
    // The old value decides what may replace it. If set 2 holds SQL_PARAM_SUCCESS_WITH_INFO, a
    // later success leaves it, while an error replaces it.
    const bool isError = (SQL_PARAM_ERROR == value);
    const bool isWarning = (SQL_PARAM_SUCCESS_WITH_INFO == value) || (SQL_PARAM_DIAG_UNAVAILABLE == value);
    switch (status)
    {
        case DSI::DSI_PARAM_SUCCESS:
            if (!isError && !isWarning)
            {
                value = SQL_PARAM_SUCCESS;
            }
            return;
        case DSI::DSI_PARAM_SUCCESS_WITH_INFO:
            // Missing diagnostics rank above a warning here: the reverse change, from
            // SQL_PARAM_SUCCESS_WITH_INFO to SQL_PARAM_DIAG_UNAVAILABLE, is allowed below.
            if (!isError && (SQL_PARAM_DIAG_UNAVAILABLE != value))
            {
                value = SQL_PARAM_SUCCESS_WITH_INFO;
            }
            return;
        case DSI::DSI_PARAM_UNUSED:
            if (!isError)
            {
                value = SQL_PARAM_UNUSED;
            }
            return;
        case DSI::DSI_PARAM_DIAG_UNAVAILABLE:
            if (!isError)
            {
                value = SQL_PARAM_DIAG_UNAVAILABLE;
            }
            return;
        case DSI::DSI_PARAM_ERROR:
            value = SQL_PARAM_ERROR;
            return;
        default:
            ThrowInvalidStatus();
    }
}

void ParameterSetStatusSet::CheckSetNumber(std::uint32_t setNumber) const
{
    // The array has exactly the execution's sets; anything else would reach
    // past the application's memory.
    if ((0 == setNumber) || (setNumber > m_count))
    {
        ORVEX_THROW_INVALID_ARG_PARAM("setNumber", "ODBC/Parameters/ParameterSetStatusSet");
    }
}
