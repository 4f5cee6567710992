import QtQuick 2.0

Rectangle {
    id: button
    width: 60
    height: 60
    color: "transparent"
    property alias label: text.text
    property alias labelColor: text.color
    property alias labelFont: text.font
    property alias labelMargin: text.anchors
    property string bckImg: ""
    property string bckImgPressed: ""
    property int cornerRadius: 0
    // Room the caption keeps from the button's edges.
    property int labelPadding: 8
    signal clicked()

    FontLoader { id: bold; source: "img/font/PTS75F.ttf" }

    Rectangle {
        anchors.fill: parent
        radius: button.cornerRadius
        color: "transparent"
        Image {
            anchors.fill: parent
            source: mouse.pressed ? button.bckImgPressed : button.bckImg
        }
    }
    Text {
        id: text
        objectName: "caption"
        anchors.centerIn: parent
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        // A caption longer than its room (an operator's, a translation) is
        // drawn smaller, clear of the edges, rather than over them.
        width: Math.max(0, button.width - 2 * (button.labelPadding + Math.abs(anchors.horizontalCenterOffset)))
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        font.family: bold.name
        font.bold: true
    }
    MouseArea { id: mouse; anchors.fill: parent; onClicked: button.clicked() }
}
