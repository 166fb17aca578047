// The slide player: reads the album's slide list ("slides.xml", or "slides.js" when the page is opened
// from disk and no file may be fetched), shows one slide scaled to the window with thumbnails below,
// and goes on by buttons, arrow keys or a timed show.
(function () {
    "use strict";
    var kShowSeconds = 4;
    var slides = [];
    var current = 0;
    var timer = null;
    var stage = document.getElementById("stage");
    var thumbs = document.getElementById("thumbs");
    var caption = document.getElementById("caption");
    var position = document.getElementById("position");
    var playButton = document.getElementById("play");

    function fromXml(text) {
        var doc = new DOMParser().parseFromString(text, "application/xml");
        var nodes = doc.getElementsByTagName("slideNode");
        var list = [];
        for (var i = 0; i < nodes.length; i++) {
            var n = nodes[i];
            list.push({
                jpegURL: n.getAttribute("jpegURL"), d_URL: n.getAttribute("d_URL"),
                xthumb: +n.getAttribute("xthumb"), ythumb: +n.getAttribute("ythumb"),
                xslide: +n.getAttribute("xslide"), yslide: +n.getAttribute("yslide"),
                listtext: n.getAttribute("listtext"), label: n.textContent
            });
        }
        return list;
    }

    function show(index) {
        if (!slides.length)
            return;
        current = (index + slides.length) % slides.length;
        var slide = slides[current];
        var img = document.createElement("img");
        img.id = "slide";
        img.src = slide.d_URL;
        img.width = slide.xslide;
        img.height = slide.yslide;
        img.alt = slide.label;
        stage.replaceChildren(img);
        caption.textContent = slide.label || "\u00a0";
        position.textContent = (current + 1) + " / " + slides.length;
        var all = thumbs.getElementsByTagName("img");
        for (var i = 0; i < all.length; i++)
            all[i].className = i === current ? "current" : "";
        if (all[current])
            all[current].scrollIntoView({block: "nearest", inline: "nearest"});
    }

    function setPlaying(playing) {
        if (timer !== null)
            clearInterval(timer);
        timer = playing ? setInterval(function () { show(current + 1); }, kShowSeconds * 1000) : null;
        playButton.textContent = playing ? "Pause" : "Play";
    }

    function start(list) {
        slides = list;
        list.forEach(function (slide, i) {
            var img = document.createElement("img");
            img.src = slide.jpegURL;
            img.width = slide.xthumb;
            img.height = slide.ythumb;
            img.alt = slide.label;
            img.title = slide.label;
            img.addEventListener("click", function () { show(i); });
            thumbs.appendChild(img);
        });
        show(0);
    }

    document.getElementById("previous").addEventListener("click", function () { show(current - 1); });
    document.getElementById("next").addEventListener("click", function () { show(current + 1); });
    playButton.addEventListener("click", function () { setPlaying(timer === null); });
    document.addEventListener("keydown", function (event) {
        if (event.key === "ArrowLeft")
            show(current - 1);
        else if (event.key === "ArrowRight")
            show(current + 1);
        else if (event.key === " ") {
            setPlaying(timer === null);
            event.preventDefault();
        }
    });

    var fallback = typeof slideList !== "undefined" ? slideList : [];
    if (location.protocol === "file:" || !window.fetch) {
        start(fallback);
        return;
    }
    fetch("slides.xml").then(function (response) {
        if (!response.ok)
            throw new Error(response.statusText);
        return response.text();
    }).then(function (text) {
        start(fromXml(text));
    }).catch(function () {
        start(fallback);
    });
})();
