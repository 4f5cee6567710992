import QtQuick 2.0

Image {
    id: panel
    source: "img/weather.png"
    property string wCity: ""
    // Replies larger than this are not read: they are data, never trusted.
    property int maxReply: 65536
    signal reloadWeather(string city)
    onReloadWeather: { wCity = city; request() }

    FontLoader { id: caption; source: "img/font/PTC55F.ttf" }

    function signed(t) { return t > 0 ? "+" + t : "" + t }
    function cityName(c) {
        var l = c.toLowerCase()
        if (l === "johannesburg") return "Jo'burg"
        if (l === "port elizabeth") return "PElizabeth"
        return c
    }
    function attr(node, name) {
        for (var i = 0; i < node.childNodes.length; ++i) {
            var n = node.childNodes[i]
            if (n.nodeName === name) {
                for (var j = 0; j < n.attributes.length; ++j)
                    if (n.attributes[j].name === "data")
                        return n.attributes[j].value
            }
        }
        return ""
    }
    function show(doc) {
        if (!doc || !doc.documentElement || doc.documentElement.childNodes.length === 0)
            return
        var top = null
        for (var i = 0; i < doc.documentElement.childNodes.length && !top; ++i)
            if (doc.documentElement.childNodes[i].nodeType === 1)
                top = doc.documentElement.childNodes[i]
        if (!top)
            return
        var units = "", current = "", low = "", high = ""
        for (var k = 0; k < top.childNodes.length; ++k) {
            var c = top.childNodes[k]
            if (c.nodeName === "forecast_information") units = attr(c, "unit_system")
            else if (c.nodeName === "current_conditions") current = attr(c, "temp_c")
            else if (c.nodeName === "forecast_conditions") { low = attr(c, "low"); high = attr(c, "high"); break }
        }
        var l = parseInt(low), h = parseInt(high), t = parseInt(current)
        if (isNaN(l) || isNaN(h) || isNaN(t))
            return
        if (units === "US") { l = Math.round((l - 32) / 1.8); h = Math.round((h - 32) / 1.8) }
        console.debug("weather", wCity, t, l, h)
        text.text = cityName(wCity) + " " + signed(t) + "°C " + "(n. " + signed(l) + "°C, m. " + signed(h) + "°C)"
    }
    function request() {
        if (weatherServer === "")
            return
        var xhr = new XMLHttpRequest()
        xhr.onreadystatechange = function() {
            if (xhr.readyState === XMLHttpRequest.DONE && xhr.status === 200
                    && xhr.responseText.length <= maxReply)
                show(xhr.responseXML)
        }
        xhr.open("GET", weatherServer + "/ig/api?weather=" + encodeURIComponent(wCity))
        xhr.send()
    }

    Text {
        id: text
        objectName: "weatherText"
        anchors.centerIn: parent
        font.family: caption.name
        font.pixelSize: 15
        textFormat: Text.PlainText
        text: "Loading"
    }
    Component.onCompleted: request()
    Timer { interval: 10000; repeat: true; running: true; onTriggered: panel.request() }
}
