// The evaluation over the game, as a picture: white's advantage above the
// middle line, black's below, one step per half-move; the current move marked.
const SVG = "http://www.w3.org/2000/svg";

export function drawGraph(svg, scores, plies, span) {
    const width = 300;
    const height = 100;
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.setAttribute("preserveAspectRatio", "none");
    svg.replaceChildren();
    const count = Math.max(plies, 1);
    const x = (ply) => (ply / count) * width;
    const y = (score) => height / 2 - (Math.max(-span, Math.min(span, score)) / span) * (height / 2 - 2);
    // A half-move without a score (a book move, a move not yet searched)
    // keeps the last score seen.
    const points = [];
    let last = 0;
    for (let ply = 0; ply <= plies; ply++) {
        const score = scores[ply];
        if (score !== null && score !== undefined) last = score;
        points.push([x(ply), y(last)]);
    }
    // Before the first move the one score spans the whole width.
    if (points.length === 1) points.push([width, points[0][1]]);
    const add = (name, attributes) => {
        const element = document.createElementNS(SVG, name);
        for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
        svg.append(element);
        return element;
    };
    add("rect", { x: 0, y: 0, width, height, class: "graph-black" });
    const line = points.map(([px, py]) => `${px.toFixed(1)},${py.toFixed(1)}`).join(" ");
    add("polygon", { points: `0,${height} ${line} ${width},${height}`, class: "graph-white" });
    add("line", { x1: 0, y1: height / 2, x2: width, y2: height / 2, class: "graph-axis" });
    add("polyline", { points: line, class: "graph-line" });
    const [cx, cy] = points[points.length - 1];
    add("circle", { cx, cy, r: 2.5, class: "graph-now" });
}
