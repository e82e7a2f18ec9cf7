/*
 * A clsHeaderDialog built on a FakeHost gets its forms and list boxes from that host, and each
 * FakeForm writes into the host's single Calls log, so a test can read form and host calls in the
 * order they happened. FakeForm::Init also reaches back into the manager to register search lists,
 * so a form needs both its manager and its host to stay alive.
 */
#pragma once
// Recording stand-ins for what the header area needs of classes built elsewhere: the
// header forms, the pick lists' list boxes and the session around the header area. The
// fake form registers its fields' pick lists as the real form's fields do.
#include "dialogarea/header/HeaderLinks.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "shared/editorutil/modXMLUtilities.h"

#include <QStringList>

namespace headertest {

struct FakeListBox : header::PickListBox {
    QStringList items;
    // Stays at -1 until setHeight is called, so an unset height can be told from zero.
    float height = -1;
    bool visible = false, tabStop = true;
    int refreshes = 0;
    void AddItem(const QString& s) override { items << s; }
    void Refresh() override { ++refreshes; }
    void setVisible(bool b) override { visible = b; }
    bool isVisible() const override { return visible; }
    void setHeight(float h) override { height = h; }
    void setTabStop(bool b) override { tabStop = b; }
    void ZOrder() override {}
};

// Owned by the host and held by reference in its forms, so all of them add to the same list.
struct Calls {
    QStringList log;
};

struct FakeForm : header::HeaderForm {
    FakeForm(clsHeaderDialog& owner, Calls& calls) : owner(owner), calls(calls) {}
    void Init(const xml::Node& header) override {
        id = modXMLUtilities::ChildNodeValue(header, QStringLiteral("institutionHeaderID"));
        for (const xml::Node& region : header.selectNodes(QStringLiteral("frame/region"))) {
            const QString tree = modXMLUtilities::ChildNodeValue(region, QStringLiteral("treeNodeName"));
            // A region without a tree name has no pick list and registers nothing.
            if (tree.isEmpty()) continue;
            // Regions that name the same tree share one list. The first sets the row, description
            // and key names; a later one, whatever names it carries, only adds its field type. Two
            // regions of types 30 and 12 that both name Codes give one list with both types.
            if (!owner.SearchListExists(tree))
                owner.AddNewSearchList(tree, modXMLUtilities::ChildNodeValue(region, QStringLiteral("rowNodeName")),
                                       modXMLUtilities::ChildNodeValue(region, QStringLiteral("descriptionFieldName")),
                                       modXMLUtilities::ChildNodeValue(region, QStringLiteral("keyFieldName")));
            // toInt gives 0 for empty or non-numeric text, so such a region is registered under
            // field type 0.
            owner.SearchLists()->item(tree)->AddFieldTypeID(
                qint16(modXMLUtilities::ChildNodeValue(region, QStringLiteral("fieldTypeID")).toInt()));
        }
    }
    QString HeaderID() const override { return id; }
    void InitializeValues(clsHeaderState& state) override { calls.log << "InitializeValues " + id + " " + state.UtteranceID(); }
    void FlagAllRegionsAsChanged() override { calls.log << "FlagAllRegionsAsChanged " + id; }
    void RecalculateConfirmState() override { calls.log << "RecalculateConfirmState " + id; }
    void EnableReset() override { calls.log << "EnableReset " + id; }
    void ResetEnabled(bool b) override { calls.log << QStringLiteral("ResetEnabled %1").arg(b); }
    // Gives fixed answers: both reference arguments are overwritten whatever they held, and the
    // call itself is not logged.
    QString UploadValuesXML(QString& productivity, QString& note) override {
        productivity = "P";
        note = "N";
        return "<dictation/>";
    }
    void UpdateHeader(const QString& xml, const QString& p, const QString& n) override {
        calls.log << "UpdateHeader " + xml + " " + p + " " + n;
    }
    void Show(bool enabled) override { calls.log << QStringLiteral("Show %1 %2").arg(id).arg(enabled); }
    void TearDown() override { calls.log << "TearDown " + id; }

    clsHeaderDialog& owner;
    Calls& calls;
    QString id;
};

struct FakeHost : header::HeaderHost {
    Calls calls;
    // Non-owning pointers to the boxes handed out, by name. An entry is valid only while the
    // receiver keeps its box, and a second box of the same name replaces the first here.
    std::map<QString, FakeListBox*> listBoxes;
    QString originalID;
    std::unique_ptr<header::HeaderForm> NewHeaderInstance(clsHeaderDialog& owner) override {
        return std::make_unique<FakeForm>(owner, calls);
    }
    std::unique_ptr<header::PickListBox> AddListBox(const QString& name) override {
        auto box = std::make_unique<FakeListBox>();
        // The address must be noted before the return passes ownership to the caller.
        listBoxes[name] = box.get();
        return box;
    }
    float HeightOfChar() override { return 10; }
    void InitDateFormats(const QString& a, const QString& b, const QString& c, const QString& t) override {
        // The brackets keep an empty format visible in the log, as in [a][][][t].
        calls.log << "InitDateFormats [" + a + "][" + b + "][" + c + "][" + t + "]";
    }
    void Fire_LoginCanceled() override { calls.log << "Fire_LoginCanceled"; }
    void SetConsoleTemplateInterface(qint32 v) override { calls.log << QStringLiteral("ConsoleTemplateInterface %1").arg(v); }
    void SetSessionTemplateInterface(qint32 v) override { calls.log << QStringLiteral("SessionTemplateInterface %1").arg(v); }
    void SetMTInstruction(qint32 v) override { calls.log << QStringLiteral("MTInstruction %1").arg(v); }
    void SetCCListInterface(qint32 v) override { calls.log << QStringLiteral("CCListInterface %1").arg(v); }
    void StopProgressStatus(const QString& s) override { calls.log << "StopProgressStatus [" + s + "]"; }
    void ShowDialog(qint32 type, bool enabled, const QString&) override {
        calls.log << QStringLiteral("ShowDialog %1 %2").arg(type).arg(enabled);
    }
    void SetQueueBusy(bool b) override { calls.log << QStringLiteral("Busy %1").arg(b); }
    void SetFocusOnCurrentDialog() override { calls.log << "SetFocus"; }
    QString CurrentUtteranceOriginalID() override { return originalID; }
    void ShowLongError(const QString& text) override { calls.log << "ShowLongError " + text; }
};

}  // namespace headertest
