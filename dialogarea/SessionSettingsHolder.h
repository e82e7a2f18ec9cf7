#pragma once
// The editor's one session settings object (modQuillonMT.SessionSettings). Every Init of
// the session starts from a fresh object's values, in the same object, so that the editor's
// objects holding it keep reading the current options.
#include "clsSessionSettings.h"

#include <memory>

namespace dialogarea {

class SessionSettingsHolder {
public:
    explicit SessionSettingsHolder(clsSessionSettings::StateOfHeaderModule stateOfHeaderModule = {})
        : m_stateOfHeaderModule(std::move(stateOfHeaderModule)),
          m_settings(std::make_unique<clsSessionSettings>(m_stateOfHeaderModule)) {}
    void InitSessionSettings(SessionSource& objStateMain) {
        *m_settings = clsSessionSettings(m_stateOfHeaderModule);
        m_settings->Init(objStateMain);
    }
    clsSessionSettings& SessionSettings() const { return *m_settings; }

private:
    clsSessionSettings::StateOfHeaderModule m_stateOfHeaderModule;
    std::unique_ptr<clsSessionSettings> m_settings;
};

}  // namespace dialogarea
