/*
 * Implements the harness: it compiles a QML snippet, puts the resulting item in a window drawn by
 * the software renderer, and sends mouse and key events to that window. load must succeed before
 * find or the input methods are of use, since they work on the loaded items. Pointer methods turn
 * an item's own coordinates into window ones, and press and release keep the flag that makes
 * moveTo send a drag.
 */
#include "KitHarness.h"

#include "Platform/SystemAppearance.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)


KitHarness::KitHarness()
{
    // The renderer of every kit test, chosen once before the first window exists.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(software);
    m_window = std::make_unique<QQuickWindow>();
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window->resize(800, 600);
}

void KitHarness::setReduceMotion(bool reduce)
{
    // The desktop setting has the opposite sense, hence the negation. It goes to the shared
    // appearance, and the destructor does not put it back.
    SystemAppearance::shared().applySetting(QStringLiteral("org.gnome.desktop.interface"),
                                            QStringLiteral("enable-animations"), !reduce);
}

KitHarness::~KitHarness()
{
    // The items go before the component that made them, and both before the window and engine they
    // use.
    m_root.reset();
    m_component.reset();
}

QQuickItem* KitHarness::load(const QString& qml, const QString& scheme)
{
    const QString source = QStringLiteral("import QtQuick\nimport Brimlet.Kit\n") + qml;
    m_component = std::make_unique<QQmlComponent>(&m_engine);
    m_component->setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/kit-test/Subject.qml")));
    // The scheme is set before the item is created, so its first bindings already see it.
    if (QObject* theme = singleton("Theme"))
        theme->setProperty("theme", scheme);
    m_root.reset(m_component->create());
    for (const QQmlError& error : m_component->errors())
        m_errors << error.toString();
    auto* item = qobject_cast<QQuickItem*>(m_root.get());
    if (!item)
        return nullptr;
    // This sets only the visual parent; m_root still owns the item.
    item->setParentItem(m_window->contentItem());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        m_errors << QStringLiteral("window not exposed");
    return item;
}

QQuickItem* KitHarness::find(const QString& objectName) const
{
    auto* root = qobject_cast<QQuickItem*>(m_root.get());
    if (!root)
        return nullptr;
    // findChild searches descendants only, so the root is compared by hand.
    if (root->objectName() == objectName)
        return root;
    return root->findChild<QQuickItem*>(objectName);
}

QStringList KitHarness::warnings() const { return m_errors + m_messages.messages(); }

QObject* KitHarness::singleton(const char* name)
{
    return m_engine.singletonInstance<QObject*>(qmlTypeId("Brimlet.Kit", 1, 0, name));
}

QPointF KitHarness::scenePoint(QQuickItem* item, std::optional<QPointF> at) const
{
    // Without a point the centre is used: (50, 20) for an item of 100 by 40.
    return item->mapToScene(at.value_or(QPointF(item->width() / 2, item->height() / 2)));
}

void KitHarness::click(QQuickItem* item, std::optional<QPointF> at)
{
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, scenePoint(item, at).toPoint());
}

void KitHarness::press(QQuickItem* item, std::optional<QPointF> at)
{
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, scenePoint(item, at).toPoint());
    m_held = true;
}

void KitHarness::moveTo(QQuickItem* item, std::optional<QPointF> at)
{
    if (!m_held) {
        QTest::mouseMove(m_window.get(), scenePoint(item, at).toPoint());
        return;
    }
    // A drag: the move carries the held button, which QTest's own move does not.
    const QPointF point = scenePoint(item, at);
    QMouseEvent move(QEvent::MouseMove, point, m_window->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
    QGuiApplication::sendEvent(m_window.get(), &move);
}

void KitHarness::release(QQuickItem* item, std::optional<QPointF> at)
{
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, scenePoint(item, at).toPoint());
    m_held = false;
}

void KitHarness::key(QQuickItem* item, Qt::Key key)
{
    // The focus is given with no keyboard reason, so only the key that follows counts as keyboard
    // use.
    item->forceActiveFocus();
    QTest::keyClick(m_window.get(), key);
}
