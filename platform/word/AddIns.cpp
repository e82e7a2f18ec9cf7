/*
 * Keeps two stores in step: m_list holds the entries with their connected flags, m_exposed the
 * objects the add-ins hand out, keyed by lower-cased identifier. Connecting and disconnecting both
 * go through COMAddIns::connect. A COMAddIn holds no entry, only an identifier that it looks up
 * when asked.
 */
#include "AddIns.h"

#include "Application.h"

namespace word {

std::map<QString, AddInRegistration>& registeredAddIns() {
    static std::map<QString, AddInRegistration> list;
    return list;
}

QString COMAddIn::Description() const {
    const com::AddInEntry* e = m_owner.m_list.find(m_progId);
    return e ? e->description : QString();
}

bool COMAddIn::Connect() const {
    const com::AddInEntry* e = m_owner.m_list.find(m_progId);
    return e && e->connected;
}

void COMAddIn::SetConnect(bool connect) { m_owner.connect(m_progId, connect, 0); }

com::ObjectPtr COMAddIn::Object() const {
    const auto it = m_owner.m_exposed.find(m_progId.toLower());
    return it == m_owner.m_exposed.end() ? nullptr : it->second;
}

void COMAddIn::SetObject(com::ObjectPtr object) { m_owner.m_exposed[m_progId.toLower()] = std::move(object); }

void COMAddIns::Update() {
    m_application.check();
    for (const auto& [progId, reg] : registeredAddIns())
        if (!m_list.find(progId)) m_list.add(progId, reg.description);
}

qint32 COMAddIns::Count() const {
    m_application.check();
    return qint32(m_list.entries().size());
}

std::shared_ptr<COMAddIn> COMAddIns::Item(const QString& progId) {
    m_application.check();
    // The wrapper takes the identifier as the list spells it, not as the caller did.
    const com::AddInEntry* e = m_list.find(progId);
    if (!e) rt::raise(rt::err::SubscriptOutOfRange, rt::standardErrorText(rt::err::SubscriptOutOfRange));
    return std::make_shared<COMAddIn>(*this, e->progId);
}

void COMAddIns::connect(const QString& progId, bool on, qint32 mode) {
    m_application.check();
    com::AddInEntry* e = m_list.find(progId);
    if (!e) rt::raise(rt::err::SubscriptOutOfRange, rt::standardErrorText(rt::err::SubscriptOutOfRange));
    if (e->connected == on) return;
    if (!on) {
        // A mode other than 1 is passed on as 0. The add-in is told while its entry is still
        // marked connected and its object still exposed; both go afterwards.
        if (auto addIn = std::dynamic_pointer_cast<AddInConnection>(e->object)) addIn->OnDisconnection(mode == 1 ? 1 : 0);
        m_exposed.erase(progId.toLower());
        m_list.setConnected(progId, false);
        return;
    }
    // Marked before OnConnection runs, so a nested request to connect the same add-in returns at
    // the equality test above.
    m_list.setConnected(progId, true);
    if (auto addIn = std::dynamic_pointer_cast<AddInConnection>(m_list.find(progId)->object)) {
        COMAddIn instance(*this, e->progId);
        addIn->OnConnection(m_application, mode, instance);
    }
}

void COMAddIns::connectAtStart() {
    Update();
    for (const auto& [progId, reg] : registeredAddIns())
        if (reg.loadBehavior == 3) connect(progId, true, 1);
}

void COMAddIns::disconnectAll() {
    // Walks a copy, because connect changes the entries' flags on the way.
    for (const com::AddInEntry& e : QList<com::AddInEntry>(m_list.entries()))
        if (e.connected) connect(e.progId, false, 1);
}

}  // namespace word
