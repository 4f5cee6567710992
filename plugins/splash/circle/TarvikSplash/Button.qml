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
        anchors.centerIn: parent
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font.family: bold.name
        font.bold: true
    }
    MouseArea { id: mouse; anchors.fill: parent; onClicked: button.clicked() }
}
