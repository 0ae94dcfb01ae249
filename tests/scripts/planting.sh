# The planting of the check scripts' tests, sourced by them after they set
# check (the script) and tree (the planted tree's root):
# plant <file> <line> <description> writes the text on standard input to the
# file of the tree, runs the check on the tree from the folder plantfrom (the
# tree's root when unset), and counts one in failures, saying what, unless the
# check fails naming the file and the line; the file goes again. The text comes
# by redirection, never a pipe: a pipe would run plant in a shell of its own and
# lose the count.
failures=0
plant() {
    local file=$1 line=$2 what=$3 status=0 out
    mkdir -p "$(dirname "$tree/$file")"
    cat > "$tree/$file"
    out=$(cd "${plantfrom:-$tree}" && bash "$check" "$tree") || status=$?
    if [ "$status" -ne 1 ] || ! printf '%s\n' "$out" | grep -q "^$file:$line: "; then
        echo "not caught: $what (status $status): $out"
        failures=$((failures + 1))
    fi
    rm "$tree/$file"
}
