import QtQuick 2.0

Rectangle {
    id: ring
    property int speed: 50000
    property int pathRadius: 340
    property real a1: 0.1
    color: "transparent"

    NumberAnimation on a1 {
        from: 360; to: 0; duration: ring.speed
        easing.type: Easing.OutInSine
        loops: Animation.Infinite
    }

    onA1Changed: {
        var circles = [circle1, circle2, circle3, circle4, circle5, circle6, circle7, circle8]
        for (var k = 0; k < 8; ++k)
            circles[k].turnRect(2 * 3.14 - (a1 + 45 * k) / 180 * 3.14, pathRadius)
    }

    Circle { id: circle1; objectName: "circle1"; startAngel: 0; circleImg: "logo1" }
    Circle { id: circle2; objectName: "circle2"; startAngel: 45; circleImg: "logo2" }
    Circle { id: circle3; objectName: "circle3"; startAngel: 90; circleImg: "logo3" }
    Circle { id: circle4; objectName: "circle4"; startAngel: 135; circleImg: "logo4" }
    Circle { id: circle5; objectName: "circle5"; startAngel: 180; circleImg: "logo5" }
    Circle { id: circle6; objectName: "circle6"; startAngel: 225; circleImg: "logo6" }
    Circle { id: circle7; objectName: "circle7"; startAngel: 270; circleImg: "logo7" }
    Circle { id: circle8; objectName: "circle8"; startAngel: 315; circleImg: "logo8" }
}
