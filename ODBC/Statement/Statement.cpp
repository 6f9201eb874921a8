#include "ODBC/Statement/Statement.h"

#include "Support/ErrorException.h"

#include <atomic>

using namespace Orvex::ODBC;

namespace
{
std::atomic<Statement::Creator> s_creator(nullptr);
}

Statement* Statement::Create(void* handle, Connection* connection)
{
    Creator creator = s_creator.load();
    if (nullptr == creator)
    {
        throw Support::ErrorException(Support::DIAG_HYC00, Support::DSI_COMPONENT_ID, "FuncNotSupported");
    }
    return creator(handle, connection);
}

void Statement::SetCreator(Creator creator)
{
    s_creator.store(creator);
}
