/*
 * Builds an application descriptor that reports SQL_DESC_ALLOC_AUTO, ODBC's mark for one the
 * driver allocated along with a statement.
 */
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ImplicitAppDescriptor::ImplicitAppDescriptor(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    bool hasBookmarkRecord,
    Connection* connection) :
    AppDescriptor(handle, SQL_DESC_ALLOC_AUTO, messageSource, log, hasBookmarkRecord, connection)
{
}
