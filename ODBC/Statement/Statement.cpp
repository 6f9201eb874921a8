#include "ODBC/Statement/Statement.h"

#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <atomic>
#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::orvex_wstring;

namespace
{
std::atomic<Statement::Creator> s_creator(nullptr);
}

const std::vector<orvex_wstring> Statement::s_reservedCursorNamePrefixes = Statement::InitReservedCursorNamePrefixes();

std::vector<orvex_wstring> Statement::InitReservedCursorNamePrefixes()
{
    return {orvex_wstring(L"SQL_CUR"), orvex_wstring(L"SQLCUR")};
}

Statement::Statement(void* handle, Connection* connection) :
    m_handle(handle),
    m_connection(connection),
    m_diagManager(connection->GetDSIConnection()->GetMessageSource(), orvex_wstring(L""), orvex_wstring(L""))
{
    DSI::IConnection* dsiConnection = connection->GetDSIConnection();
    m_dsiStatement.reset(dsiConnection->CreateStatement());
    m_attributes.reset(new StatementAttributes(this, connection->GetAttributes()));
    m_log = dsiConnection->GetLog();
    m_dsiStatement->RegisterWarningListener(&m_diagManager);
    m_diagManager.SetLocale(connection->GetDiagManager().GetLocale());
    m_diagManager.SetIs2x(connection->GetDiagManager().Is2x());
    try
    {
        InitializeDescriptors(dsiConnection->GetMessageSource());
        const orvex_wstring name(s_reservedCursorNamePrefixes[0] + orvex_wstring(
            std::to_string(reinterpret_cast<std::uintptr_t>(handle))));
        m_dsiStatement->NotifyCursorNameChange(name);
        m_cursorName = name;
    }
    catch (...)
    {
        UnregisterDescriptors();
        throw;
    }
}

Statement::~Statement()
{
    m_dsiStatement.reset();
    m_attributes.reset();
    if (m_currentAPD->IsExplicit())
    {
        m_currentAPD->UnregisterListener(this);
    }
    if ((m_currentARD != m_currentAPD) && m_currentARD->IsExplicit())
    {
        m_currentARD->UnregisterListener(this);
    }
    UnregisterDescriptors();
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

void Statement::InitializeDescriptors(DSI::IMessageSource* messageSource)
{
    Driver* driver = Driver::GetDriver();
    const auto prepare = [this](Descriptor& descriptor) {
        descriptor.GetDiagManager().SetLocale(m_diagManager.GetLocale());
        descriptor.GetDiagManager().SetIs2x(m_diagManager.Is2x());
    };
    m_ipd.reset(new ImplParamDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, m_connection));
    prepare(*m_ipd);
    driver->RegisterImplDescriptor(m_ipd->GetHandle(), m_ipd.get());
    m_ird.reset(new ImplRowDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, this));
    prepare(*m_ird);
    driver->RegisterImplDescriptor(m_ird->GetHandle(), m_ird.get());
    m_apd.reset(new ImplicitAppDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, false, m_connection));
    prepare(*m_apd);
    driver->RegisterAppDescriptor(m_apd->GetHandle(), m_apd.get());
    m_ard.reset(new ImplicitAppDescriptor(driver->GenerateDescriptorHandle(), messageSource, m_log, true, m_connection));
    prepare(*m_ard);
    driver->RegisterAppDescriptor(m_ard->GetHandle(), m_ard.get());
    m_currentAPD = m_apd.get();
    m_currentARD = m_ard.get();
}

void Statement::UnregisterDescriptors()
{
    Driver* driver = Driver::GetDriver();
    if (nullptr != m_ipd)
    {
        driver->UnregisterImplDescriptor(m_ipd->GetHandle());
    }
    if (nullptr != m_ird)
    {
        driver->UnregisterImplDescriptor(m_ird->GetHandle());
    }
    if (nullptr != m_apd)
    {
        driver->UnregisterAppDescriptor(m_apd->GetHandle());
    }
    if (nullptr != m_ard)
    {
        driver->UnregisterAppDescriptor(m_ard->GetHandle());
    }
}

AppDescriptor* Statement::GetImplicitARD() const
{
    return m_ard.get();
}

AppDescriptor* Statement::GetImplicitAPD() const
{
    return m_apd.get();
}

bool Statement::IsOriginalImplicitARD(const AppDescriptor* descriptor) const
{
    return descriptor == m_ard.get();
}

bool Statement::IsOriginalImplicitAPD(const AppDescriptor* descriptor) const
{
    return descriptor == m_apd.get();
}

void Statement::SetARDExplicitDescriptor(AppDescriptor* descriptor)
{
    if (m_currentARD->IsExplicit() && (m_currentARD != m_currentAPD))
    {
        m_currentARD->UnregisterListener(this);
    }
    if (descriptor->IsExplicit() && (descriptor != m_currentAPD))
    {
        descriptor->RegisterListener(this);
    }
    m_currentARD = descriptor;
}

void Statement::SetAPDExplicitDescriptor(AppDescriptor* descriptor)
{
    if (m_currentAPD->IsExplicit() && (m_currentAPD != m_currentARD))
    {
        m_currentAPD->UnregisterListener(this);
    }
    if (descriptor->IsExplicit() && (descriptor != m_currentARD))
    {
        descriptor->RegisterListener(this);
    }
    m_currentAPD = descriptor;
}

void Statement::DropDescriptor(Descriptor* descriptor)
{
    if (!descriptor->IsExplicit())
    {
        throw ODBCInternalException(orvex_wstring(L"DropImplicitAppDesc"));
    }
    const bool isAPD = (descriptor == m_currentAPD);
    const bool isARD = (descriptor == m_currentARD);
    if (!isAPD && !isARD)
    {
        throw ODBCInternalException(orvex_wstring(L"ExplAppDescNotFound"));
    }
    if (isAPD)
    {
        SetAPDExplicitDescriptor(m_apd.get());
    }
    if (isARD)
    {
        SetARDExplicitDescriptor(m_ard.get());
    }
}

void Statement::SetCursorName(const orvex_wstring& name)
{
    CriticalSectionLock lock(m_mainLock);
    for (const orvex_wstring& prefix : s_reservedCursorNamePrefixes)
    {
        if ((name.GetLength() >= prefix.GetLength()) && (0 == name.Compare(prefix, prefix.GetLength(), true)))
        {
            throw Support::ErrorException(Support::DIAG_34000, Support::ODBC_COMPONENT_ID, "CursorNameBeginWithReservedPrefix");
        }
    }
    m_dsiStatement->NotifyCursorNameChange(name);
    m_cursorName = name;
}
