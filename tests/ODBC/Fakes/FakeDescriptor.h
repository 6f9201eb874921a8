#pragma once

#include "ODBC/Descriptor/ExplicitAppDescriptor.h"
#include "ODBC/Diagnostics/DiagManager.h"

namespace Orvex::ODBC::Test
{
// An application descriptor that only knows its handle and diagnostics;
// `isExplicit` false stands for a statement's own descriptor.
class FakeDescriptor : public ExplicitAppDescriptor
{
public:
    FakeDescriptor(void* handle, DSI::IMessageSource* messageSource, bool isExplicit) :
        m_handle(handle),
        m_isExplicit(isExplicit),
        m_diagManager(messageSource, Support::orvex_wstring(L""), Support::orvex_wstring(L""))
    {
    }

    // Installs this class as the creator of explicit descriptors.
    static void Install()
    {
        ExplicitAppDescriptor::SetCreator(
            [](void* handle, DSI::IMessageSource* messageSource, Support::ILogger*, Connection*) -> ExplicitAppDescriptor* {
                return new FakeDescriptor(handle, messageSource, true);
            });
    }

    void* GetHandle() override { return m_handle; }
    DiagManager& GetDiagManager() override { return m_diagManager; }
    bool IsExplicit() const override { return m_isExplicit; }

private:
    void* m_handle;
    bool m_isExplicit;
    DiagManager m_diagManager;
};
}
