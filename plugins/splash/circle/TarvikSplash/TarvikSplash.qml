import QtQuick 2.0

Rectangle {
    id: screen
    objectName: "screen"
    width: 1280
    height: 1024
    color: "transparent"
    focus: true

    signal splashKeyPressed(int key)

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape) {
            console.debug("Escape pressed")
            screen.splashKeyPressed(event.key)
            event.accepted = true
        }
    }

    function reload(city) {
        console.debug("reload weather for", city)
        weather.reloadWeather(city)
    }

    // Room the view leaves beside (sideBand) or above and below (endBand) the
    // scene on a screen of other proportions, in the scene's units; the view
    // sets it as it fits the scene. The background's edge lines, stretched,
    // fill it.
    property real sideBand: 0
    property real endBand: 0

    Image { id: background; anchors.fill: parent; source: "img/bgwithlogoEn.png" }
    Band {
        image: background.source
        x: -screen.sideBand; width: screen.sideBand; height: screen.height
        line: Qt.rect(0, 0, 1, background.sourceSize.height)
    }
    Band {
        image: background.source
        x: screen.width; width: screen.sideBand; height: screen.height
        line: Qt.rect(background.sourceSize.width - 1, 0, 1, background.sourceSize.height)
    }
    Band {
        image: background.source
        y: -screen.endBand; width: screen.width; height: screen.endBand
        line: Qt.rect(0, 0, background.sourceSize.width, 1)
    }
    Band {
        image: background.source
        y: screen.height; width: screen.width; height: screen.endBand
        line: Qt.rect(0, background.sourceSize.height - 1, background.sourceSize.width, 1)
    }
    MouseArea { anchors.fill: parent }

    BigCircle {
        width: parent.width
        height: parent.height
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30
    }

    Rectangle {
        width: 429; height: 409
        color: "transparent"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30

        Button {
            objectName: "walletButton"
            width: 388; height: 135
            anchors.bottom: payButton.top; anchors.bottomMargin: 5
            anchors.horizontalCenter: parent.horizontalCenter
            bckImg: "img/roofButton.png"; bckImgPressed: "img/roofButtonPressed.png"
            label: "Кошелек"; labelFont.pixelSize: 44; labelMargin.verticalCenterOffset: 10
        }
        Button {
            id: payButton
            objectName: "payButton"
            width: 429; height: 138
            anchors.centerIn: parent
            bckImg: "img/middleButton.png"; bckImgPressed: "img/middleButtonPressed.png"
            label: "Оплата услуг"; labelFont.pixelSize: 44
        }
        Button {
            objectName: "creditButton"
            width: 388; height: 135
            anchors.top: payButton.bottom; anchors.topMargin: 5
            anchors.horizontalCenter: parent.horizontalCenter
            bckImg: "img/bottomButton.png"; bckImgPressed: "img/bottomButtonPressed.png"
            label: "Кредиты"; labelFont.pixelSize: 44; labelMargin.verticalCenterOffset: -10
        }
    }

    WeatherPanel {
        id: weather
        anchors.top: parent.bottom; anchors.topMargin: -68
        anchors.left: parent.left; anchors.leftMargin: 37
    }
    CurrencyPanel {
        id: currency
        anchors.top: parent.bottom; anchors.topMargin: -68
        anchors.left: weather.right; anchors.leftMargin: 16
    }

    Button {
        id: posButton
        objectName: "posButton"
        width: 400; height: 144
        anchors.bottom: parent.bottom; anchors.bottomMargin: 80
        anchors.left: currency.right; anchors.leftMargin: -70
        bckImg: "img/0_0.png"; bckImgPressed: "img/0_0.png"
        label: ""
        SequentialAnimation on anchors.leftMargin {
            loops: Animation.Infinite
            NumberAnimation { to: -72; duration: 100 }
            PauseAnimation { duration: 100 }
            NumberAnimation { to: -70; duration: 100 }
            PauseAnimation { duration: 100 }
        }
        SequentialAnimation on anchors.bottomMargin {
            loops: Animation.Infinite
            PauseAnimation { duration: 100 }
            NumberAnimation { to: 82; duration: 100 }
            PauseAnimation { duration: 100 }
            NumberAnimation { to: 80; duration: 100 }
        }
    }

    FontLoader { id: caption; source: "img/font/PTC55F.ttf" }

    Button {
        objectName: "info"
        width: 290; height: 45
        anchors.bottom: parent.bottom; anchors.bottomMargin: 24
        anchors.left: currency.right; anchors.leftMargin: 16
        bckImg: "img/info.png"; bckImgPressed: "img/info.png"
        label: qsTr("Terminal information")
        labelColor: "black"; labelFont.family: caption.name; labelFont.pixelSize: 18; labelFont.bold: false
        labelMargin.horizontalCenterOffset: 10
    }
    Button {
        id: lang
        objectName: "lang"
        width: 136; height: 45
        anchors.top: parent.top; anchors.topMargin: 95
        anchors.left: parent.right; anchors.leftMargin: -325
        bckImg: "img/langWoIcon.png"; bckImgPressed: "img/langWoIcon.png"
        label: qsTr("Lang")
        labelColor: "black"; labelFont.family: caption.name; labelFont.pixelSize: 18; labelFont.bold: false
        labelMargin.horizontalCenterOffset: 10
        Image { source: "img/en.png"; anchors.left: parent.left; anchors.leftMargin: 21; anchors.verticalCenter: parent.verticalCenter }
    }
    Button {
        objectName: "search"
        width: 136; height: 45
        anchors.top: parent.top; anchors.topMargin: 95
        anchors.left: lang.right; anchors.leftMargin: 17
        bckImg: "img/searchWithIcon.png"; bckImgPressed: "img/searchWithIcon.png"
        label: qsTr("Search")
        labelColor: "black"; labelFont.family: caption.name; labelFont.pixelSize: 18; labelFont.bold: false
        labelMargin.horizontalCenterOffset: 20
    }

    DateTimePanel {
        anchors.top: parent.top; anchors.topMargin: 43
        anchors.left: parent.right; anchors.leftMargin: -295
    }
}
