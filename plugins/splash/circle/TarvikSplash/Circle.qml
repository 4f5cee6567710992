import QtQuick 2.0

Rectangle {
    id: circle
    property int pathRadius: 340
    property int circleRadius: 200
    property real startAngel: 0
    property alias circleImg: logo.source
    property string label: ""
    signal circlePressed()

    width: circleRadius
    height: circleRadius
    color: "transparent"
    x: pathRadius * MainForm.Cos(2 * 3.14 - startAngel / 180 * 3.14) + parent.x + parent.width / 2 - width / 2
    y: pathRadius * MainForm.Sin(2 * 3.14 - startAngel / 180 * 3.14) + parent.y + parent.height / 2 - height / 2

    function turnRect(angel, radius) {
        x = radius * MainForm.Cos(angel) + parent.x + parent.width / 2 - width / 2
        y = radius * MainForm.Sin(angel) + parent.y + parent.height / 2 - height / 2
    }

    Image {
        width: 200; height: 200
        source: "img/banner_back.png"
        Image {
            id: logo
            width: 170; height: 90
            anchors.centerIn: parent
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        // Without its logo file the disc names its provider or group.
        Text {
            objectName: "name"
            anchors.centerIn: parent
            width: 140; height: 100
            visible: logo.status !== Image.Ready && circle.label !== ""
            text: circle.label
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            font.pixelSize: 26
            minimumPixelSize: 12
            font.family: bold.name
            font.bold: true
            color: "#1e6fb8"
        }
    }
    FontLoader { id: bold; source: "img/font/PTS75F.ttf" }
    MouseArea { anchors.fill: parent; onClicked: circle.circlePressed() }
}
