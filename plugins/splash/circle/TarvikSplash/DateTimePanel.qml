import QtQuick 2.0

Image {
    source: "img/clock.png"
    FontLoader { id: caption; source: "img/font/PTC55F.ttf" }
    function refresh() {
        var now = new Date()
        text.text = Qt.formatDate(now, "dd MMMM yyyy") + " | <b>" + Qt.formatTime(now, "hh:mm") + "</b>"
    }
    Text {
        id: text
        objectName: "dateTimeText"
        x: 37
        anchors.verticalCenter: parent.verticalCenter
        font.family: caption.name
        font.pixelSize: 18
        textFormat: Text.StyledText
    }
    Timer { interval: 10000; repeat: true; running: true; triggeredOnStart: true; onTriggered: refresh() }
}
