#pragma once
// The add-ins of the word processor: registered once for the user (friendly name,
// description, load behaviour), connected when an application starts (load behaviour 3)
// or when a caller sets Connect, and told so through OnConnection and OnDisconnection.
#include "platform/com/Object.h"
#include "platform/com/RunningObjects.h"

#include <QString>
#include <map>
#include <memory>

namespace word {

class Application;
class COMAddIn;

// What an add-in object implements.
class AddInConnection {
public:
    virtual ~AddInConnection() = default;
    // mode 1 at the application's start, 0 later; the add-in may set the instance's Object.
    virtual void OnConnection(Application& application, qint32 mode, COMAddIn& addInInst) = 0;
    virtual void OnDisconnection(qint32 mode) = 0;
};

struct AddInRegistration {
    QString friendlyName;
    QString description;
    qint32 loadBehavior = 3;
};
// The user's registrations by programmatic identifier.
std::map<QString, AddInRegistration>& registeredAddIns();

class COMAddIns;

class COMAddIn {
public:
    COMAddIn(COMAddIns& owner, QString progId) : m_owner(owner), m_progId(std::move(progId)) {}
    QString ProgId() const { return m_progId; }
    QString Description() const;
    bool Connect() const;
    void SetConnect(bool connect);
    com::ObjectPtr Object() const;
    void SetObject(com::ObjectPtr object);

private:
    COMAddIns& m_owner;
    QString m_progId;
};

class COMAddIns {
public:
    explicit COMAddIns(Application& application) : m_application(application) {}
    // Lists the registered add-ins that are not listed yet.
    void Update();
    qint32 Count() const;
    // Fails for an add-in that is not listed.
    std::shared_ptr<COMAddIn> Item(const QString& progId);
    // Connects those registered to load at start; called by the application.
    void connectAtStart();
    void disconnectAll();

private:
    friend class COMAddIn;
    void connect(const QString& progId, bool on, qint32 mode);
    Application& m_application;
    com::AddIns m_list;
    std::map<QString, com::ObjectPtr> m_exposed;   // what each connected add-in handed out
};

}  // namespace word
